#include "shell/app_state.h"

namespace qx::app {

AppState::AppState() {
    config.setNumberTest([this](const QString& text) { return engine.IsNumber(text); });
}

AppState& appState() {
    static AppState state;
    return state;
}

bool CheckDllVersion(EngineBinding& engine, MessageService& messages) {
    const int32_t version = engine.Version();
    if (version == kRequiredEngineVersion) return true;
    messages.show(QStringLiteral("%1 missing or wrong version (%2dll/%3exe)")
                      .arg(QLatin1String(EngineBinding::kLibraryFileName))
                      .arg(version)
                      .arg(kRequiredEngineVersion),
                  MessageIcon::None, MessageButtons::Ok, QString::fromLatin1(kAppTitle));
    messages.show(QStringLiteral("Cannot run due to incorrect or missing DLL. Please re-install."), MessageIcon::None,
                  MessageButtons::Ok, QString::fromLatin1(kAppTitle));
    return false;
}

}  // namespace qx::app
