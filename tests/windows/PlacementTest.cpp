#include "platform/SettingsStore.h"
#include "state/EngineView.h"
#include "windows/Placement.h"
#include <gtest/gtest.h>

namespace {

class RecordingView : public EngineView {
public:
    QStringList logged;
    void logEntry(const QString& text) override { logged << text; }
};

// A stored placement no window can take gives the key's default and is
// reported in the log window; one that is no number gives the default quietly.
TEST(Placement, NumbersNoWindowCanTakeGiveTheDefaultWithAReport) {
    RecordingView view;
    setEngineView(&view);
    const struct {
        const char* stored;
        double width;
        bool reported;
    } cases[] = {{"1e300", 5355, true},         {"-1e300", 5355, true},   {"1e999", 5355, true},
                 {"-251658226", 5355, true},    {"nan", 5355, false},     {"inf", 5355, false},
                 {"abc", 5355, false},          {"251658225", 251658225, false}, {"-600", -600, false}};
    for (const auto& c : cases) {
        view.logged.clear();
        saveSetting(appSettingsName(), "Settings", "optionsWidth", c.stored);
        const StoredPlacement p = readPlacement("Settings", {840, 1545, 5355, 6300});
        EXPECT_EQ(p.width, c.width) << c.stored;
        EXPECT_EQ(p.height, 6300) << c.stored;
        ASSERT_EQ(view.logged.size(), c.reported ? 1 : 0) << c.stored;
        if (c.reported) {
            EXPECT_TRUE(view.logged[0].endsWith("Invalid property value: optionsWidth")) << c.stored;
        }
    }
    setEngineView(nullptr);
}

} // namespace
