// The platform log: logcat on Android, standard error elsewhere. One call is one line.
#pragma once

#include <string_view>

namespace android_host {

void platformLog(std::string_view line);

}
