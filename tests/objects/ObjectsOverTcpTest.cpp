// The program started in-process, a gateway on 127.0.0.1 sending object lines.
#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "links/Gateway.h"
#include <QPushButton>

namespace {

using testsupport::waitFor;

class ObjectsOverTcpTest : public ObjectsFixture {};

TEST_F(ObjectsOverTcpTest, GatewayMakesAndClearsAButton) {
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    pump().Timer3.start(); // the pump works the lines off as they arrive

    auto button = [&] {
        const QList<QPushButton*> found = controls<QPushButton>();
        return found.size() == 1 && found.first()->text() == "b1" && found.first()->isVisibleTo(main().PicBackView);
    };
    ASSERT_TRUE(gateway.send("!POBJ OBUTTON.b1=10,90\r"));
    ASSERT_TRUE(waitFor(button));
    EXPECT_EQ(objectTable().ObjCount, 1);
    ASSERT_TRUE(gateway.send("!POBJ CLEAR\r"));
    ASSERT_TRUE(waitFor([&] { return controls<QPushButton>().isEmpty(); }));
    EXPECT_EQ(objectTable().ObjCount, 0);
    main().mnuConnect_Click();
}

} // namespace
