// An action text written on one line with "(;)" between its instructions
// reaches the object whole, from a controller, a macro file and a plot file,
// and runs its instructions in order when the object is worked.
#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "state/DocumentsService.h"
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kButton = "!POBJ OBUTTON.b1=10,90\r\n";
const QString kCodeLine = "!POBJ b1.C=!XSND x(;)!XSND (ME) y\r\n";
const QString kStored = "!XSND x(ER)!XSND (ME) y";
const std::string kRan = "!XSND x<CR>|!XSND b1 y<CR>";

class ActionTextLinesTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        session().AppPath = program_.path();
        QDir(program_.path()).mkpath("Macro");
        spyOn("XSND");
    }
    static void write(const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(text.toUtf8());
    }
    std::string ran() const { return testsupport::visible(seenLines().join('|')).toStdString(); }
    // The button's code as stored, and nothing run or reported on the way.
    void expectStoredWhole() {
        ASSERT_EQ(table().ObjCount, 1);
        EXPECT_EQ(entry(1).Code.text, kStored);
        EXPECT_EQ(ran(), "");
        EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    }
    // RUN and a click each run both instructions in order, the object named.
    void expectRunAndClickInOrder() {
        feed("!POBJ b1.RUN\r");
        EXPECT_EQ(ran(), kRan);
        seen_.clear();
        qobject_cast<QPushButton*>(entry(1).Ctl.data())->click();
        drain();
        EXPECT_EQ(ran(), kRan);
    }
    QTemporaryDir program_;
};

TEST_F(ActionTextLinesTest, FromTheController) {
    feed(kButton + kCodeLine);
    expectStoredWhole();
    expectRunAndClickInOrder();
}

TEST_F(ActionTextLinesTest, FromAMacroFileLine) {
    write(program_.path() + "/Macro/obj.zmc", "Make:\r\n" + kButton + kCodeLine + "ENDMAC\r\n");
    feed("!MACR obj.Make\r");
    expectStoredWhole();
    expectRunAndClickInOrder();
}

TEST_F(ActionTextLinesTest, FromAPlotFilesObjectBlock) {
    const QString file = program_.path() + "/obj.plt";
    // A whole plot file: its data section follows, here with no points.
    write(file, "\"Ver 1.0\"\r\n\"!POBJ Clear\r\n" + kButton + kCodeLine + "\"\r\nSTARTDATA:\r\n46000\r\n0\r\n\r\n");
    ASSERT_TRUE(documents().OpenPlot(file));
    drain();
    expectStoredWhole();
    expectRunAndClickInOrder();
}

} // namespace
