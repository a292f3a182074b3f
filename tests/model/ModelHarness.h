// Test support for model blocks: fill every declared field with a distinct
// value, dump every field with its path, compare with golden files.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "model/ModelBase.h"

namespace harness {

constexpr double kAllVersions = std::numeric_limits<double>::infinity();

// Sets every declared field of the block (recursively, lists grown to two
// items) to a value no other field holds. Headers are left alone.
// listItems: the number of items every list is grown to (a list already
// longer keeps its items).
void FillBlock(TBlock& b, int& seed, int listItems = 2);
void FillList(TListBase& l, int& seed, int listItems = 2);

struct DumpEntry {
    std::string Path;
    std::string Value;
    bool Gated = false;   // gated above the version of the dump
};
// Every field as path and value; a field (or whole owned block or list)
// gated above maxVersion is one entry marked Gated.
std::vector<DumpEntry> DumpBlock(TBlock& b, double maxVersion = kAllVersions);
std::vector<DumpEntry> DumpList(TListBase& l, double maxVersion = kAllVersions);
std::string DumpText(const std::vector<DumpEntry>& d);

// The lines of a written text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
// The names of the fields (at any depth) that a file of `version` lacks.
std::vector<std::string> GatedNames(TBlock& b, double version);
// A read context for the partnership read conditions.
TReadContext Context(double version, bool partnershipDocument, bool oldPartnerLayout = false);

// The text holds `what` somewhere.
inline bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string WriteBlock(TBlock& b);
std::string WriteList(TListBase& l);
std::string ExportBlock(TBlock& b);
// The block's XML element as the tree writes it, at depth 0.
std::string XmlOf(TBlock& b);
std::string XmlOf(TListBase& l);

// Filled, written, read back into a fresh block: every field equal, and
// the reader stands at the end of the text.
template <class T>
void ExpectRoundTrip(TReadContext ctx = TReadContext(8.0)) {
    T filled;
    int seed = 1;
    FillBlock(filled, seed);
    std::string text = WriteBlock(filled);
    T back;
    TTextReader r(text);
    back.ReadText(r, ctx);
    EXPECT_TRUE(r.Eof()) << "the reader did not consume every line written";
    EXPECT_EQ(DumpText(DumpBlock(back)), DumpText(DumpBlock(filled)));
    EXPECT_EQ(WriteBlock(back), text);
}

// Filled, written without the lines gated above `version`, read back at
// that version: gated fields keep their start values, all others survive.
void ExpectVersionGates(TBlock& fresh, TBlock& filled, TBlock& back, double version, TReadContext ctx);

template <class T>
void ExpectVersionGates(double version = 7, TReadContext ctx = TReadContext(7.0)) {
    T fresh, filled, back;
    ExpectVersionGates(fresh, filled, back, version, ctx);
}

// Compares text with the golden file tests/fixtures/<name>, line by line.
// BM_UPDATE_GOLDEN=1 in the environment rewrites the golden file instead.
void ExpectGolden(const std::string& actual, const std::string& name);

}  // namespace harness
