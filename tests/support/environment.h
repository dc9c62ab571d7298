#pragma once

#include <QByteArray>

namespace orvtest {

// Set or remove a variable of this process's environment. glibc's setenv
// may move the variables' array to a new block (and unsetenv shifts it)
// while another thread reads it through getenv, which then follows freed
// memory and crashes. Such a reader is the settings page's sound check,
// whose PulseAudio probe runs on the global thread pool; so the pool's tasks
// end first (a task still running after a minute, scaled, stops the suite).
void setEnv(const char* name, const QByteArray& value);
void unsetEnv(const char* name);

} // namespace orvtest
