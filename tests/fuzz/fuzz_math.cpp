// The "!MATH" evaluator, inline math and the text substitution, each given
// the same text.
#include "FuzzEngine.h"
#include "core/ErrorLog.h"
#include "macro/MathEvaluator.h"
#include "macro/Substitution.h"
#include "state/Session.h"

namespace {
template <typename F>
void tolerateRuntimeError(F step) {
    try {
        step();
    } catch (const RuntimeError&) {
        // A failing expression is an answer, not a fault.
    }
    session().ErrText.clear();
}
} // namespace

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString input = fuzz::text(data, size);
    tolerateRuntimeError([&] { macMath(QStringLiteral("!MATH ") + input + u'\r'); });
    tolerateRuntimeError([&] { macMathIn(input); });
    tolerateRuntimeError([&] {
        QString line = input + u'\r';
        replaceData(line, kFalse);
    });
    tolerateRuntimeError([&] {
        QString line = input;
        replaceData(line, kTrue);
    });
    fuzz::endRun();
    return 0;
}
