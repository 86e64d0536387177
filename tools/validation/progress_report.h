// The progress view's figures over simulated histories, as the section of docs/validation.md
// that reports them.
#pragma once

#include <cstdint>
#include <string>

// Runs every case `histories` times on two threads and gives the section (markdown).
std::string progress_report(int32_t histories);
