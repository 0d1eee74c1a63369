#include "state/Secrets.h"
#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* text;
    const char* shown;
    bool inFile = false; // written into a plot or macro file
};

class MaskedSecrets : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedSecrets, HidesThePasswordAndNothingElse) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(GetParam().inFile ? maskedSecretsInFile(text) : maskedSecrets(text), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MaskedSecrets,
    ::testing::Values(
        MaskCase{"!PORT TCP,host,9001,pw", "!PORT TCP,host,9001,********"},
        MaskCase{"!port  tcp ,host,9001,pw", "!port  tcp ,host,9001,********"},
        // a comma inside the password hides the rest of the line too
        MaskCase{"!PORT TCP,host,9001,p,w", "!PORT TCP,host,9001,********"},
        MaskCase{"!PORT TCP,host,9001,", "!PORT TCP,host,9001,"},
        MaskCase{"!PORT TCP,host", "!PORT TCP,host"},
        MaskCase{"!PORT COM3,9600,8,N,1", "!PORT COM3,9600,8,N,1"},
        MaskCase{"!FTPC srv,21,dir,,user,pw", "!FTPC srv,21,dir,,user,********"},
        // queued text: each line on its own, framed lines included
        MaskCase{"1,2\r{!PORT TCP,h,1,pw}\r!ECHO ON\r!PORT TCP,h,1,pw2", "1,2\r{!PORT TCP,h,1,********\r!ECHO ON\r!PORT TCP,h,1,********"},
        MaskCase{"!PORT", "!PORT"}, MaskCase{"ends with !", "ends with !"}));

// In a plot or macro file an action text's own line ends the password too:
// the action's further lines are written as they are.
INSTANTIATE_TEST_SUITE_P(
    Files, MaskedSecrets,
    ::testing::Values(
        MaskCase{"!POBJ b1.C=!PORT TCP,h,1,pw(ER)!CONN ON", "!POBJ b1.C=!PORT TCP,h,1,********(ER)!CONN ON", true},
        MaskCase{"!POBJ b1.C=!PORT TCP,h,1,pw(er)!CONN ON", "!POBJ b1.C=!PORT TCP,h,1,********(er)!CONN ON", true},
        MaskCase{"!POBJ b1.C=!PORT TCP,h,1,pw(;)\r\n!CONN ON", "!POBJ b1.C=!PORT TCP,h,1,********(;)\r\n!CONN ON", true},
        MaskCase{"!FTPC s,21,d,,u,pw\r\n!BUTC 0,Go,!PORT TCP,h,1,p\tw\r\n",
                 "!FTPC s,21,d,,u,********\r\n!BUTC 0,Go,!PORT TCP,h,1,********\r\n", true},
        // the fields are counted on the action's own line
        MaskCase{"!PORT TCP,h(ER)1,pw", "!PORT TCP,h(ER)1,pw", true},
        MaskCase{"!PORT TCP,h,1,(ER)!FTPC s", "!PORT TCP,h,1,(ER)!FTPC s", true}));

} // namespace
