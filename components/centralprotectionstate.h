#pragma once

// Where the central-protection agent stands with its server. Central
// protection counts as on while the agent is accepted, connecting or
// pending. The central-protection model (CXModel) keeps its state in it.
enum class CentralProtectionState {
    None = 0,       // no server, or the agent ended without an error
    Accepted = 1,   // accepted by the server
    Connecting = 2, // connecting to the server
    Pending = 3,    // waiting for the network administrator's approval
    Error = 4,      // the agent ended with an error
};
