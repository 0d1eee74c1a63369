#include "state/WorkOrigin.h"
#include "platform/Prompts.h"
#include "state/EngineView.h"
#include "state/Secrets.h"
#include <utility>

namespace {
OriginRef g_origin;
} // namespace

const OriginRef& workOrigin() { return g_origin; }

void setWorkOrigin(OriginRef origin) { g_origin = std::move(origin); }

bool mayReachOutside(const QString& line) {
    const OriginRef origin = workOrigin();
    if (!origin) return true;
    const QString shown = maskedSecrets(line);
    if (origin->answer == WorkOrigin::Answer::NotAsked) {
        // What the person clicks while the question is up is their own work.
        WorkOriginScope theirs(nullptr);
        const QString text = QStringLiteral("The plot file\r\n") + origin->plotFile +
                             QStringLiteral("\r\nwants to run\r\n") + shown +
                             QStringLiteral("\r\nwhich reaches outside the program (the link, the controller, programs, "
                                            "settings or files).\r\nALLOW WHAT THIS PLOT FILE RUNS?"
                                            "\r\nClick NO if unsure of the source");
        const int answer =
            prompts().msgBox(text, Prompts::YesNo | Prompts::Question | Prompts::DefaultButton2, QStringLiteral("Plot File"));
        origin->answer = answer == Prompts::Yes ? WorkOrigin::Answer::Allowed : WorkOrigin::Answer::Refused;
    }
    if (origin->answer == WorkOrigin::Answer::Allowed) return true;
    engineView().logEntry(QStringLiteral("Not run, the plot file ") + origin->plotFile +
                          QStringLiteral(" may not reach outside the program: ") + shown);
    return false;
}
