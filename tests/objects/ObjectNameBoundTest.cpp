// A line from the controller holds at most 3000 characters: an object whose
// name is longer than 1000 could not be named whole by one that still
// carries a value. Such a name is refused as a name that would split a line
// is: from a line, from a plot file (the rest of which opens as it was) and
// from "Duplicate"; a name of 1000 characters is made, and reached.
#include "ObjectsFixture.h"
#include "objects/Duplicate.h"
#include "objects/ObjectEditorService.h"
#include "state/DocumentsService.h"
#include "state/Settings.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kWhy = " (an object name may not be longer than 1000 characters)";
const QString kLongest(1000, u'n');
const QString kOver(1001, u'n');

class ObjectNameBoundTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        session().AppPath = program_.path();
    }
    QTemporaryDir program_;
};

TEST_F(ObjectNameBoundTest, ANameOverTheBoundIsRefusedAndOneAtItIsMade) {
    for (const char* kind : {"OBUTTON", "OTEXT", "OHSLIDER"}) {
        SCOPED_TRACE(kind);
        PlotObj("CLEAR");
        const QString line = QString(kind) + "." + kOver + "=10,90";
        const qsizetype seen = reports().size();
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0);
        EXPECT_EQ(reports().mid(seen), QStringList{"Object Error: " + line + kWhy});
        // The same from a line of the queue.
        feed("!POBJ " + line + "\r");
        EXPECT_EQ(table().ObjCount, 0);
        EXPECT_EQ(reports().mid(seen).size(), 2);

        PlotObj(QString(kind) + "." + kLongest + "=10,90");
        ASSERT_EQ(table().ObjCount, 1);
        EXPECT_EQ(entry(1).Name.read(), kLongest);
        EXPECT_EQ(reports().mid(seen).size(), 2);
    }
    // A line of the controller reaches the object by that name.
    feed("!POBJ " + kLongest + ".C=!BEEP\r");
    EXPECT_EQ(entry(1).Code.text, "!BEEP");
}

TEST_F(ObjectNameBoundTest, APlotFileWithANameOverTheBoundOpensWithoutThatObjectOnly) {
    setPlotData(true);
    settings().mnuForm.set(true); // the plot saves its objects
    feed("!POBJ OBUTTON.b2=30,90,,,go\r!POBJ b2.C=!BEEP\r1,2,3\r4,5,6\r");
    const int points = session().points.DatPointer;
    ASSERT_GT(points, 0);
    const QString path = program_.path() + "/long.plt";
    ASSERT_TRUE(documents().SavePlot(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString made = "!POBJ oButton.b2=";
    ASSERT_TRUE(text.contains(made)) << text.toStdString();
    const QString line = "OBUTTON." + kOver + "=10,90";
    text.replace(made, "!POBJ " + line + "\r\n" + made);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    feed("!POBJ CLEAR\r!NEWP\r");
    ASSERT_EQ(session().points.DatPointer, 0);
    ASSERT_EQ(table().ObjCount, 0);
    const qsizetype seen = reports().size();
    ASSERT_TRUE(documents().OpenPlot(path));
    drain();
    EXPECT_TRUE(reports().mid(seen).contains("Object Error: " + line + kWhy)) << reports().mid(seen).join('|').left(400).toStdString();
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_EQ(entry(1).Name.read(), "b2");
    EXPECT_EQ(entry(1).Code.text, "!BEEP");
    EXPECT_EQ(session().points.DatPointer, points);
}

// A copy is named after its source, an underscore and a number: the copy of
// an object whose name is as long as a name may be is refused.
TEST_F(ObjectNameBoundTest, ACopyWhoseNameWouldPassTheBoundIsRefused) {
    PlotObj("OBUTTON." + kLongest + "=10,90");
    PlotObj("OBUTTON.b=30,90");
    ASSERT_EQ(table().ObjCount, 2);
    objectEditor().selectObject(1);
    const qsizetype seen = reports().size();
    Duplicate();
    EXPECT_EQ(table().ObjCount, 2);
    EXPECT_EQ(reports().mid(seen), QStringList{"Duplicate failed: an object name may not be longer than 1000 characters"});
    objectEditor().selectObject(2);
    Duplicate();
    ASSERT_EQ(table().ObjCount, 3);
    EXPECT_TRUE(entry(3).Name.read().startsWith("b_"));
}

} // namespace
