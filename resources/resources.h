#pragma once

namespace orv {

// Registers the compiled-in images, sounds and translations. Safe to call
// more than once and from any thread; the resources stay registered for the
// life of the process.
void initResources();

} // namespace orv
