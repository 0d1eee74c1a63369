/*
 * Builds the editor's palette table once and turns any of its samples into the picture paths it
 * names. The helpers tagged() and button() fill the two common row shapes: a picture sample known
 * by a Tag stem, and a "Controls 2" button with up and down pictures. build() lists every row in
 * order, and paletteSamples() keeps the result in a function-local static, so every call returns
 * the same vector. samplePictures() reads one row and gives the Tag's two GIF states first, then
 * any pictures named outright.
 */
#include "object_editor/PaletteSamples.h"

namespace {

// Tip texts shared by many rows. A row passes the same pointer, or its own literal where the
// wording differs.
constexpr const char* kVSwitch = "Image Button - vertical switch";
constexpr const char* kHSwitch = "Image Button - horizontal switch";
constexpr const char* kPush = "Image Button - Pushbutton";
constexpr const char* kToggle = "Image Button - Toggle Switch";
constexpr const char* kLed = "Image Button - LED";
// Short name for the Picture look, used by both helpers and by the rows written out in full.
constexpr SampleLook P = SampleLook::Picture;

// A Tag row has an empty caption and no picture of its own, so what it shows is "dev/" plus the
// Tag plus "0.gif". For example, tagged(1, 1, "oIHbar", 4, kVSwitch, "bars\\bar_hor_red_") gives
// index 4 in the "oIHbar" array, and samplePictures returns "dev/bars/bar_hor_red_0.gif" and
// "dev/bars/bar_hor_red_1.gif".
PaletteSample tagged(int tab, int group, const char* key, int index, const char* tip, const char* tag) {
    return {tab, group, key, index, P, "", tip, tag, nullptr, nullptr};
}

// Every button row goes on tab 2 with index -1 and no Tag. Its look is Picture only when an up
// picture is given; with up null it falls back to Blank. For example, button(1, "oIB2BlankMom",
// "Default Button", nullptr, nullptr) has a blank look and names no pictures, so samplePictures
// returns an empty list for it.
PaletteSample button(int group, const char* key, const char* tip, const char* up, const char* down) {
    return {2, group, key, -1, up ? P : SampleLook::Blank, "", tip, nullptr, up, down};
}

// Rows that share a key, such as the four "oIBpb" rows, tell their array members apart only by
// index. The order of this list is the order that paletteSamples() hands out. Rows with an empty
// caption and a null tip, such as the bars and sliders, show no text and no tip.
std::vector<PaletteSample> build() {
    using L = SampleLook;
    std::vector<PaletteSample> s = {
        {1, 0, "oLabel", -1, L::Label, "oLabel", "Label Object", nullptr, nullptr, nullptr},
        {1, 0, "oText", -1, L::Text, "oText", "Text Object", nullptr, nullptr, nullptr},
        {1, 0, "objoSText", -1, L::ScrollText, "oSText", "Scrolling Text Box", nullptr, nullptr, nullptr},
        {1, 0, "objBanner", -1, L::Banner, "oBanner", "Banner object", nullptr, nullptr, nullptr},
        {1, 0, "oDrop", -1, L::Drop, "oDrop", "Drop Down Object", nullptr, nullptr, nullptr},
        {1, 0, "oList", -1, L::List, "oList", "List Object", nullptr, nullptr, nullptr},
        {1, 0, "oButton", -1, L::Button, "oButton", "Button Object", nullptr, nullptr, nullptr},
        {1, 0, "oCheck", -1, L::Check, "oCheck", "Checkbox Object", nullptr, nullptr, nullptr},
        {1, 0, "oPLOT", -1, L::Plot, "oPlot", "Plotting Object", nullptr, nullptr, nullptr},
        {1, 0, "oHBar", -1, L::HBar, "", nullptr, nullptr, nullptr, nullptr},
        {1, 0, "oVBar", -1, L::VBar, "", nullptr, nullptr, nullptr, nullptr},
        {1, 0, "oHSlider", -1, L::HSlider, "", nullptr, nullptr, nullptr, nullptr},
        {1, 0, "oVSlider", -1, L::VSlider, "", nullptr, nullptr, nullptr, nullptr},
        {1, 0, "oImage", -1, L::Blank, "", "Blank Image Object", nullptr, nullptr, nullptr},
        // "Image Holders"
        tagged(1, 1, "oIHbar", 0, kVSwitch, "bars\\bar_hor_grn_"),
        tagged(1, 1, "oIHbar", 4, kVSwitch, "bars\\bar_hor_red_"),
        tagged(1, 1, "oIvbar", 0, kVSwitch, "bars\\bar_vert_grn_"),
        tagged(1, 1, "oIvbar", 1, kVSwitch, "bars\\bar_vert_red_"),
        // Its drop makes an image showing a JPEG beside the "dev" folder.
        {1, 1, "oI7seg", 1, P, "", kVSwitch, "comp\\7seg_", nullptr, "comp/7seg_0.jpg"},
        // "Image Buttons,LEDs - On/Off"
        tagged(1, 2, "oIBhs", 0, kVSwitch, "slide-sw\\slider_grn_v_"),
        tagged(1, 2, "oIBhs", 1, kVSwitch, "slide-sw\\slider_red_v_"),
        tagged(1, 2, "oIBhs", 2, kVSwitch, "slide-sw\\slider_yel_v_"),
        tagged(1, 2, "oIBhs", 3, kVSwitch, "slide-sw\\slider_blu_v_"),
        tagged(1, 2, "oIBpb", 0, kPush, "pb-sw\\PB_red_"),
        tagged(1, 2, "oIBpb", 1, kPush, "pb-sw\\PB_grn_"),
        tagged(1, 2, "oIBpb", 2, kPush, "pb-sw\\PB_yel_"),
        tagged(1, 2, "oIBpb", 3, kPush, "pb-sw\\PB_blu_"),
        tagged(1, 2, "oIBvs", 0, kHSwitch, "slide-sw\\slider_red_h_"),
        tagged(1, 2, "oIBvs", 1, kHSwitch, "slide-sw\\slider_grn_h_"),
        tagged(1, 2, "oIBvs", 2, kHSwitch, "slide-sw\\slider_yel_h_"),
        tagged(1, 2, "oIBvs", 3, kHSwitch, "slide-sw\\slider_blu_h_"),
        tagged(1, 2, "oIBvs", 4, kHSwitch, "slide-sw\\slider_back_h_"),
        tagged(1, 2, "oIBvs", 5, kHSwitch, "slide-sw\\slider_h_"),
        tagged(1, 2, "oIBvt", 0, kToggle, "toggle-sw\\gs_toggle_v_"),
        tagged(1, 2, "oIBvt", 1, kToggle, "toggle-sw\\s_toggle_v_"),
        tagged(1, 2, "oIBvt", 2, kToggle, "toggle-sw\\toggle_v_"),
        tagged(1, 2, "oIBr", 0, kToggle, "rocker-sw\\rockerSW_blk_"),
        tagged(1, 2, "oIBr", 1, kToggle, "rocker-sw\\rockerSW_blu_"),
        tagged(1, 2, "oIBr", 2, kToggle, "rocker-sw\\rockerSW_grn_"),
        tagged(1, 2, "oIBr", 3, kToggle, "rocker-sw\\rockerSW_red_"),
        tagged(1, 2, "oIBr", 4, kToggle, "rocker-sw\\rockerSW_yel_"),
        tagged(1, 2, "oIBled", 0, kLed, "leds\\g_LED_red_"),
        tagged(1, 2, "oIBled", 1, kLed, "leds\\g_LED_grn_"),
        tagged(1, 2, "oIBled", 2, kLed, "leds\\g_LED_yel_"),
        tagged(1, 2, "oIBled", 3, kLed, "leds\\g_LED_blu_"),
        // "Controls 2": meters, gauges and the joystick
        {2, 0, "picMeter2", -1, P, "", nullptr, nullptr, "meter.png", nullptr},
        {2, 0, "picMeter_circ", -1, P, "", nullptr, nullptr, "meter.png", nullptr},
        {2, 0, "picGaugeVert", -1, P, "", nullptr, nullptr, "gauge.png", nullptr},
        {2, 0, "picGaugeHoriz", -1, P, "", nullptr, nullptr, "gauge.png", nullptr},
        {2, 0, "oJS", -1, P, "", "Joystick/gamepad Interface", nullptr, "dev/joystick.gif", nullptr},
        // "Image Buttons - Momentary"
        button(1, "oIB2maroonMom", nullptr, "buttons/maroon_up.jpg", "buttons/maroon_dn.jpg"),
        button(1, "oIB2bluegrayMom", nullptr, "buttons/blue-gray_up.jpg", "buttons/blue-gray_dn.jpg"),
        button(1, "oIB2WhiteMom", nullptr, "buttons/white_up.jpg", "buttons/white_dn.jpg"),
        button(1, "oIB2BlueMom", nullptr, "buttons/blue_up.jpg", "buttons/blue_dn.jpg"),
        button(1, "oIB2GoldMom", nullptr, "buttons/gold_up.jpg", "buttons/gold_dn.jpg"),
        button(1, "oIB2Lt_blueMom", nullptr, "buttons/lt_blue_up.jpg", "buttons/lt_blue_dn.jpg"),
        button(1, "oIB2TealMom", nullptr, "buttons/teal_up.jpg", "buttons/teal_dn.jpg"),
        button(1, "oIB2BlankMom", "Default Button", nullptr, nullptr),
        tagged(2, 1, "oIB2rm", 0, kToggle, "rocker-sw\\rockerSW_yel_"),
        tagged(2, 1, "oIB2rm", 1, kToggle, "rocker-sw\\rockerSW_grn_"),
        tagged(2, 1, "oIB2rm", 2, kToggle, "rocker-sw\\rockerSW_blu_"),
        tagged(2, 1, "oIB2rm", 3, kToggle, "rocker-sw\\rockerSW_blk_"),
        tagged(2, 1, "oIB2rm", 4, kToggle, "rocker-sw\\rockerSW_red_"),
        tagged(2, 1, "oIB2pbm", 4, kPush, "pb-sw\\PB_blu_"),
        tagged(2, 1, "oIB2pbm", 5, kPush, "pb-sw\\PB_yel_"),
        tagged(2, 1, "oIB2pbm", 6, kPush, "pb-sw\\PB_grn_"),
        tagged(2, 1, "oIB2pbm", 7, kPush, "pb-sw\\PB_red_"),
        // "Image Buttons, LEDs - On/Off"
        button(2, "oIB2maroonOF", nullptr, "buttons/maroon_up_wht_ind.jpg", "buttons/maroon_up_grn_ind.jpg"),
        button(2, "oIB2bluegrayOF", nullptr, "buttons/blue-gray_red_ind.jpg", "buttons/blue-gray_green_ind.jpg"),
        button(2, "oIB2whiteOF", nullptr, "buttons/wht_up_red_ind.jpg", "buttons/wht_up_grn_ind.jpg"),
        button(2, "oIB2blueOF", nullptr, "buttons/blue_up_red_ind.jpg", "buttons/blue_up_grn_ind.jpg"),
        button(2, "oIB2GoldOF", nullptr, "buttons/gold_up_red_ind.jpg", "buttons/gold_up_grn_ind.jpg"),
        button(2, "oIB2lt_blueOF", nullptr, "buttons/lt_blue_up_red_ind.jpg", "buttons/lt_blue_up_wht_ind.jpg"),
        button(2, "oIB2TealOF", nullptr, "buttons/teal_up_red_ind.jpg", "buttons/teal_up_wht_ind.jpg"),
        button(2, "oIB2BlankOF", "Default On/Off", nullptr, nullptr),
        tagged(2, 2, "oIB2vs", 0, kVSwitch, "slide-sw\\b_slider_red_v_"),
        tagged(2, 2, "oIB2vs", 1, "Image Button 2 - vertical switch", "slide-sw\\b_slider_grn_v_"),
        tagged(2, 2, "oIB2vs", 2, "Image Button 2 - vertical switch", "slide-sw\\b_slider_yel_v_"),
        tagged(2, 2, "oIB2vs", 3, "Image Button 2 - vertical switch", "slide-sw\\b_slider_blu_v_"),
        tagged(2, 2, "oIB2hs", 0, kHSwitch, "slide-sw\\b_slider_grn_h_"),
        tagged(2, 2, "oIB2hs", 1, kHSwitch, "slide-sw\\b_slider_yel_h_"),
        tagged(2, 2, "oIB2hs", 2, kHSwitch, "slide-sw\\b_slider_blu_h_"),
        tagged(2, 2, "oIB2hs", 6, kHSwitch, "slide-sw\\b_slider_red_h_"),
        tagged(2, 2, "oIB2pb", 0, kPush, "pb-sw\\PB_blu_"),
        tagged(2, 2, "oIB2pb", 1, kPush, "pb-sw\\PB_grn_"),
        tagged(2, 2, "oIB2pb", 2, kPush, "pb-sw\\PB_red_"),
        tagged(2, 2, "oIB2pb", 20, kPush, "pb-sw\\PB_yel_"),
        tagged(2, 2, "oIB2led", 4, kLed, "leds\\b_g_LED_blu_"),
        tagged(2, 2, "oIB2led", 5, kLed, "leds\\b_g_LED_yel_"),
        tagged(2, 2, "oIB2led", 6, kLed, "leds\\b_g_LED_grn_"),
        tagged(2, 2, "oIB2led", 7, kLed, "leds\\b_g_LED_red_"),
    };
    return s;
}

} // namespace

// The static is built on the first call, and C++ makes that start-up safe across threads. Later
// calls return the same object, so a reference taken from it stays valid until the program ends.
const std::vector<PaletteSample>& paletteSamples() {
    static const std::vector<PaletteSample> samples = build();
    return samples;
}

// Returns an empty list for a row with no Tag and no pictures. The order is Tag states first, then
// picture, then picture2, which puts the picture shown first at the front.
QStringList samplePictures(const PaletteSample& sample) {
    QStringList out;
    // A null Tag adds nothing. A Tag that is an empty string would still add "dev/0.gif" and
    // "dev/1.gif".
    if (sample.tag) {
        // The table writes Tag stems with backslashes. These become "/" so that every returned
        // path uses the separator the header promises. For example, "leds\\g_LED_red_" becomes
        // "dev/leds/g_LED_red_". The bytes are read as Latin-1.
        const QString stem = QStringLiteral("dev/") + QString::fromLatin1(sample.tag).replace(u'\\', u'/');
        // Both states of a Tag are named: the one shown ("0") and the other one ("1").
        out << stem + QStringLiteral("0.gif") << stem + QStringLiteral("1.gif");
    }
    // Null entries are skipped. The "oI7seg" row has a Tag and picture2 but no picture, so it
    // yields three paths: "dev/comp/7seg_0.gif", "dev/comp/7seg_1.gif" and "comp/7seg_0.jpg".
    for (const char* picture : {sample.picture, sample.picture2})
        if (picture) out << QString::fromLatin1(picture);
    return out;
}
