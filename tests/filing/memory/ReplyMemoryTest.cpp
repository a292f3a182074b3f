// The memory a parsed reply holds, counted by the allocator: the reply's
// text and its tree together stay within a few bytes per byte of reply,
// however densely its tags come, while the reply is read and once it is.
// A program of its own, as it counts every allocation it makes.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "filing/core/Reply.h"
#include "filing/core/SessionReport.h"

namespace {
size_t gLive = 0, gPeak = 0;

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    gLive += malloc_usable_size(p);
    gPeak = std::max(gPeak, gLive);
    return p;
}
void Uncounted(void* p) {
    if (!p) return;
    gLive -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](size_t n) { return Counted(std::malloc(n ? n : 1)); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }

namespace {

std::string Repeated(std::string Start, const std::string& Unit, size_t Size) {
    while (Start.size() < Size) Start += Unit;
    return Start;
}

// The most memory held while the reply's bytes are decoded (as the program
// decodes a reply not in UTF-8, keeping its bytes) and parsed, per byte.
double PeakPerByte(const std::string& Bytes) {
    const size_t before = gLive;
    gPeak = before;
    {
        std::string copy = Bytes, text, problem;
        if (fbi::ReplyIsUtf8AsItStands(copy)) text = std::move(copy);
        else if (!fbi::DecodeReply(copy, text, problem)) ADD_FAILURE() << problem;
        fbi::TReply reply("SubmissionResponse");
        reply.Load(std::move(text));
        EXPECT_GT(reply.NodeCount(), Bytes.size() / 8);
    }
    return static_cast<double>(gPeak - before) / static_cast<double>(Bytes.size());
}

TEST(ReplyMemory, TagDenseRepliesTakeAtMostEightBytesPerByte) {
    constexpr size_t kSize = 1 << 20;
    const struct {
        const char* Shape;
        std::string Text;
    } cases[] = {
        {"<a/>", Repeated("", "<a/>", kSize)},
        {"x<a/>", Repeated("", "x<a/>", kSize)},
        {"<>", Repeated("", "<>", kSize)},
        {"<a>", Repeated("", "<a>", kSize)},
        {"x<a>y</a>", Repeated("", "x<a>y</a>", kSize)},
        {"ISO-8859-1 \"\\xE9<a/>\"", Repeated("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "\xE9<a/>", kSize)},
    };
    for (const auto& c : cases) EXPECT_LE(PeakPerByte(c.Text), 8.0) << c.Shape;
}

}  // namespace
