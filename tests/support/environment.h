#pragma once

#include <QByteArray>

namespace orvtest {

// Set or remove a variable of this process's environment. glibc's setenv
// and unsetenv move the variables' array while another thread may be
// reading it through getenv, which then reads freed memory and crashes.
// Such a reader is the settings page's sound check, whose PulseAudio probe
// runs on the global thread pool; so the pool's tasks end first.
void setEnv(const char* name, const QByteArray& value);
void unsetEnv(const char* name);

} // namespace orvtest
