// How origins meet and how a write moves them: the weaker of two origins,
// and the origin a store keeps after a write that changed its value, one that
// wrote back what it held, and one that moved another store's value in.
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QString>
#include <gtest/gtest.h>

namespace {

OriginRef file(const char* name, WorkOrigin::Answer answer, bool ownPlot = false) {
    auto origin = std::make_shared<WorkOrigin>(QString::fromLatin1(name));
    origin->answer = answer;
    origin->ownPlot = ownPlot;
    return origin;
}

// From the most trusted to the least.
struct Trust {
    const char* name;
    OriginRef origin;
};
const Trust kOrder[] = {
    {"nobody", nullptr},
    {"ownPlot", file("/p/own.plt", WorkOrigin::Answer::Allowed, true)},
    {"allowed", file("/p/allowed.plt", WorkOrigin::Answer::Allowed)},
    {"notAsked", file("/p/new.plt", WorkOrigin::Answer::NotAsked)},
    {"refused", file("/p/refused.plt", WorkOrigin::Answer::Refused)},
};

TEST(OriginRule, OfEveryPairTheLessTrustedIsWeaker) {
    for (std::size_t a = 0; a < std::size(kOrder); ++a)
        for (std::size_t b = 0; b < std::size(kOrder); ++b) {
            const OriginRef& expected = kOrder[std::max(a, b)].origin;
            EXPECT_EQ(weakerOrigin(kOrder[a].origin, kOrder[b].origin), expected)
                << kOrder[a].name << " with " << kOrder[b].name;
        }
}

// A write of `value` by work of origin `by` into a store holding "held"
// with origin `held`.
struct WriteRow {
    const char* name;
    int held; // index into kOrder
    int by;
    const char* value;
    int kept;
};
const WriteRow kWrites[] = {
    // The person's unchanged write-back of a file's text leaves it the file's.
    {"UnchangedByThePerson", 3, 0, "held", 3},
    {"UnchangedByAnAllowedFile", 3, 2, "held", 3},
    // An unchanged write by a file makes the person's text that file's.
    {"UnchangedByAFile", 0, 3, "held", 3},
    {"UnchangedByARefusedFile", 2, 4, "held", 4},
    // What is written anew is the writer's.
    {"ChangedByThePerson", 3, 0, "new", 0},
    {"ChangedByAFile", 0, 3, "new", 3},
    {"ChangedByTheSameWork", 4, 4, "new", 4},
};

class OriginWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(OriginWrite, ATaggedStoreKeepsWhatTheRuleSays) {
    const WriteRow& row = GetParam();
    Tagged<QString> store;
    store.restore(QStringLiteral("held"), kOrder[row.held].origin);
    {
        const WorkOriginScope writing(kOrder[row.by].origin);
        store = QString::fromLatin1(row.value);
    }
    EXPECT_EQ(store.origin(), kOrder[row.kept].origin);
    EXPECT_EQ(store.withOrigin().value, QString::fromLatin1(row.value));
}

TEST_P(OriginWrite, AMovedValueBringsItsSourcesOrigin) {
    const WriteRow& row = GetParam();
    Tagged<QString> store, source;
    store.restore(QStringLiteral("held"), kOrder[row.held].origin);
    source.restore(QString::fromLatin1(row.value), kOrder[row.by].origin);
    // Whoever moves it, the value keeps where it came from.
    const WorkOriginScope moving(nullptr);
    store = source.withOrigin();
    EXPECT_EQ(store.origin(), kOrder[row.kept].origin);
}

TEST_P(OriginWrite, ASettingKeepsWhatTheRuleSays) {
    const WriteRow& row = GetParam();
    Settings& s = settings();
    s.restoreDefaults();
    s.txtTitle.set(QStringLiteral("held"), kOrder[row.held].origin);
    {
        const WorkOriginScope writing(kOrder[row.by].origin);
        s.txtTitle = QString::fromLatin1(row.value);
    }
    EXPECT_EQ(s.txtTitle.origin(), kOrder[row.kept].origin);
    s.restoreDefaults();
    EXPECT_EQ(s.txtTitle.origin(), nullptr);
}

TEST_P(OriginWrite, AChangeInPlaceKeepsWhatTheRuleSays) {
    const WriteRow& row = GetParam();
    Tagged<QString> store;
    store.restore(QStringLiteral("held"), kOrder[row.held].origin);
    {
        const WorkOriginScope writing(kOrder[row.by].origin);
        store.modify([&](QString& v) { v = QString::fromLatin1(row.value); });
    }
    EXPECT_EQ(store.origin(), kOrder[row.kept].origin);
}

INSTANTIATE_TEST_SUITE_P(Writes, OriginWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OriginRule, ARestoreTakesTheOriginItIsGivenWhateverWasHeld) {
    Tagged<QString> store;
    store.restore(QStringLiteral("same"), kOrder[4].origin);
    store.restore(QStringLiteral("same"), nullptr);
    EXPECT_EQ(store.origin(), nullptr);
}

} // namespace
