// A NUL byte is no text: the serial and the TCP link both drop it from the
// controller's lines, and say in the log window how many went.
#include "Gateway.h"
#include "LinkFixture.h"
#include "PtyPair.h"
#include "links/LinkIntake.h"
#include "platform/SerialControl.h"
#include <QListWidget>
#include <functional>
#include <memory>

using testsupport::visible;
using testsupport::waitFor;

namespace {

using NulBytesTest = LinkFixture;

TEST_F(NulBytesTest, BothLinksDropThemFromTheTextWithANote) {
    // The explicit length of 9 keeps the three embedded NULs, which a plain C-string constructor
    // would stop at; the bytes are NUL, '1', ',', NUL, '2', CR, '3', NUL, CR.
    const QByteArray sent("\0" "1,\0" "2\r3\0\r", 9);
    std::unique_ptr<testsupport::PtyPair> pty;
    std::unique_ptr<Gateway> gateway;
    // Each entry opens its link, clears the lines the connect queued, then sends, and returns
    // false if either step fails.
    const std::pair<const char*, std::function<bool()>> links[] = {
        {"serial",
         [&] {
             pty = std::make_unique<testsupport::PtyPair>();
             options().optSer->setChecked(true);
             options().cboCom->setEditText(pty->endA());
             main().mnuConnect_Click();
             holdPump();
             session().rawdatain.clear();
             return main().mnuConnect->isChecked() && pty->send(sent);
         }},
        {"TCP",
         [&] {
             gateway = std::make_unique<Gateway>();
             options().optTCP->setChecked(true);
             options().txtIP->setText("127.0.0.1");
             options().txtPort->setText(QString::number(gateway->port()));
             main().mnuConnect_Click();
             holdPump();
             session().rawdatain.clear();
             return main().mnuConnect->isChecked() && gateway->send(sent);
         }},
    };
    // The pty and gateway are held outside the lambdas so that each link stays alive for its whole
    // turn of this loop.
    for (const auto& [name, connectAndSend] : links) {
        LogForm().lstLog->clear();
        ASSERT_TRUE(connectAndSend()) << name;
        ASSERT_TRUE(waitFor([&] {
            // With the pump held, the test pulls the links' text into the queue itself.
            pullFromLinks();
            return queue().endsWith("3\r");
        })) << name << ": " << visible(queue()).toStdString();
        EXPECT_EQ(visible(queue()).toStdString(), "1,2<CR>3<CR>") << name;
        // Drops that follow closely on others are noted together a moment later.
        const auto dropped = [] {
            int n = 0;
            for (const QString& e : LogForm().entries())
                if (e.contains("NUL byte")) n += e.section(' ', 0, 0).toInt();
            return n;
        };
        EXPECT_TRUE(waitFor([&] { return dropped() == 3; }))
            << name << ": " << LogForm().entries().join('|').toStdString();
        // The second click disconnects this link before the next one is tried.
        main().mnuConnect_Click();
        session().rawdatain.clear();
    }
}

} // namespace
