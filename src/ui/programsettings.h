// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QSettings>

namespace umbrak {

// The program's settings file (an INI file in the user's configuration folder).
constexpr const char* kSettingsOrganisation = "Umbrak";
constexpr const char* kSettingsApplication = "Umbrak";

class ProgramSettings : public QSettings {
public:
    ProgramSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope,
                    QLatin1String(kSettingsOrganisation), QLatin1String(kSettingsApplication)) {}
};

} // namespace umbrak
