#include "shared/Origin.h"

namespace origin_detail {
OriginRef current;
}

namespace {
OriginRef& g_origin = origin_detail::current;
int g_reading = 0;

// How far an origin is trusted: the higher, the more.
int trust(const OriginRef& o) {
    if (!o) return 4;
    switch (o->answer) {
    // A plot of the person's own is trusted above a stranger's allowed one,
    // so a line mixing their texts stays the stranger's work.
    case WorkOrigin::Answer::Allowed: return o->ownPlot ? 3 : 2;
    case WorkOrigin::Answer::NotAsked: return 1;
    case WorkOrigin::Answer::Refused: return 0;
    }
    return 0;
}
} // namespace

void setWorkOrigin(OriginRef origin) { g_origin = std::move(origin); }

const OriginRef& weakerOrigin(const OriginRef& a, const OriginRef& b) { return trust(b) < trust(a) ? b : a; }

void keepWrittenOrigin(OriginRef& held, const OriginRef& by, bool changed) {
    if (held == by) return;
    if (changed) held = by;
    else if (const OriginRef& weaker = weakerOrigin(held, by); weaker != held) held = weaker;
}

void noteOriginRead(const OriginRef& origin) {
    if (g_reading == 0 || !origin || origin == g_origin) return;
    if (const OriginRef& weaker = weakerOrigin(g_origin, origin); weaker != g_origin) g_origin = weaker;
}

OriginReadScope::OriginReadScope() { ++g_reading; }
OriginReadScope::~OriginReadScope() { --g_reading; }
