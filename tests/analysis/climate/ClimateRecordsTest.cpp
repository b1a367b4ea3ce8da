/*
 * Checks that climate records survive a round trip through the analysis file: writeClimateRecords
 * into a TsrWriter, then readClimateRecords from a TsrReader over the same bytes. Default records
 * produce no bytes, and any other record takes six records and reads back equal. Reading with no
 * tag, a record of another kind, or junk leaves the defaults without an error. A tag followed by a
 * short tail or an unknown edition fails with a message and still leaves the output at its
 * defaults.
 */
#include <gtest/gtest.h>

#include "AnalysisFile.h"
#include "ClimateRecords.h"

namespace {

// Serialises c and returns the bytes, failing the current test if the writer reports a problem;
// both tests build their inputs this way.
QByteArray written(const ClimateRecords& c) {
    TsrWriter w;
    EXPECT_TRUE(writeClimateRecords(w, c));
    return w.data();
}

}  // namespace

TEST(ClimateRecords, DefaultsWriteNothingAndOthersReadBack) {
    EXPECT_TRUE(written({}).isEmpty());
    // None of these is the default record, so each must be written in full; the empty strings
    // check that empty fields survive the round trip too.
    const ClimateRecords cases[] = {
        {"2018", "", "2008", "", "50"},
        {"2008", "L'Aquila (AQ)", "2008", "", "50"},
        {"2008", "", "2018", "Provincia di Nuoro (NU)", "10"},
        {"2008", "", "2008", "", "25"},
    };
    for (const ClimateRecords& c : cases) {
        const QByteArray bytes = written(c);
        // The size is the same for every case, so empty fields still take their record and the
        // length never depends on which fields are filled.
        EXPECT_EQ(bytes.size(), 6 * kTsrRecordSize);
        ClimateRecords back;
        QString error;
        EXPECT_TRUE(readClimateRecords(TsrReader(bytes), back, error)) << error.toStdString();
        EXPECT_EQ(back, c);
    }
}

TEST(ClimateRecords, WhatIsNotBehindTheTagIsIgnoredAndADamagedTailIsSaid) {
    ClimateRecords out;
    // out starts away from its defaults, so a later isDefault check proves the reader reset it
    // instead of leaving it as it was.
    out.normaNeve = QStringLiteral("2018");
    QString error;
    // Nothing, a record of another kind, junk: the defaults, no error.
    TsrWriter other;
    other.text(QStringLiteral("2018"), QStringLiteral("x"));
    for (const QByteArray& bytes : {QByteArray(), other.data(), QByteArray(500, '\xff')}) {
        EXPECT_TRUE(readClimateRecords(TsrReader(bytes), out, error));
        EXPECT_TRUE(out.isDefault());
    }
    // The tag, then too little or an unknown edition.
    const QByteArray full = written({"2018", "Roma (RM)", "2018", "", "50"});
    // The cuts fall just after the first record, inside the fourth and inside the sixth, so the
    // tag is always readable but the tail is short.
    for (int cut : {kTsrRecordSize, 3 * kTsrRecordSize + 5, 5 * kTsrRecordSize + 3}) {
        error.clear();
        EXPECT_FALSE(readClimateRecords(TsrReader(full.left(cut)), out, error)) << cut;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(out.isDefault());
    }
    TsrWriter bad;
    // The write's return is not checked; only the reader's rejection of edition "2019" matters
    // here, and its message must name that edition.
    writeClimateRecords(bad, {"2019", "", "2008", "", "50"});
    EXPECT_FALSE(readClimateRecords(TsrReader(bad.data()), out, error));
    EXPECT_TRUE(error.contains(QStringLiteral("2019")));
}
