#include "state/Secrets.h"
#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* text;
    const char* shown;
};

class MaskedSecrets : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedSecrets, HidesThePasswordAndNothingElse) {
    EXPECT_EQ(maskedSecrets(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().shown));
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

} // namespace
