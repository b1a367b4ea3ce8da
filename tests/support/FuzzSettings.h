#pragma once

// Seed and rounds of a fuzz loop: the fixed defaults, or TESSARO_FUZZ_SEED and
// TESSARO_FUZZ_ROUNDS from the environment, so longer or other runs need no
// rebuild. Both are recorded in the test's output to replay a failure.

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdint>

struct FuzzSettings {
    uint32_t seed;
    int rounds;
};

inline FuzzSettings fuzzSettings(uint32_t seed, int rounds) {
    bool ok = false;
    const qulonglong s = qEnvironmentVariable("TESSARO_FUZZ_SEED").toULongLong(&ok);
    if (ok) seed = static_cast<uint32_t>(s);
    const int r = qEnvironmentVariableIntValue("TESSARO_FUZZ_ROUNDS", &ok);
    if (ok && r > 0) rounds = r;
    testing::Test::RecordProperty("fuzz_seed", std::to_string(seed));
    testing::Test::RecordProperty("fuzz_rounds", rounds);
    std::printf("fuzz: TESSARO_FUZZ_SEED=%u TESSARO_FUZZ_ROUNDS=%d\n", seed, rounds);
    return {seed, rounds};
}
