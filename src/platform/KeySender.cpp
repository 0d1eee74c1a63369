#include "platform/KeySender.h"

#ifdef VZ_X11_KEYS
std::unique_ptr<KeySender> makeX11KeySender();
#endif

namespace {

KeySender* g_installed = nullptr;

// Where no display can be reached, no program is ever found to activate.
class NoKeySender : public KeySender {
public:
    bool activate(qint64) override { return false; }
    bool type(const KeySteps&) override { return false; }
};

} // namespace

bool keySendingBuilt() {
#ifdef VZ_X11_KEYS
    return true;
#else
    return false;
#endif
}

KeySender& keySender() {
#ifdef VZ_X11_KEYS
    static const std::unique_ptr<KeySender> real = makeX11KeySender();
#else
    static const std::unique_ptr<KeySender> real = std::make_unique<NoKeySender>();
#endif
    return g_installed ? *g_installed : *real;
}

void setKeySender(KeySender* s) { g_installed = s; }
