#pragma once

#include <cstdio>

// Says which rule broke, then traps so that libFuzzer keeps the input as a crash.
inline void Require(bool kept, const char* rule)
{
    if (kept)
        return;
    std::fprintf(stderr, "rule broken: %s\n", rule);
    __builtin_trap();
}
