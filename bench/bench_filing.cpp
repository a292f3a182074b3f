// The submission of a full return: building the whole request tree with the
// SA100 body (every figure read from the engine) and computing and placing
// its IRmark, beside writing the same tree as the text that is sent. The
// engine is bound and reset once, as opening the return does; the builders
// never reset it.
#include <benchmark/benchmark.h>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/driver/Brenmor.h"
#include "filing/core/GovTalk.h"
#include "filing/core/IRMark.h"
#include "filing/core/Session.h"
#include "model/DocumentLoad.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFiles.h"

namespace {

const rtl::TIniFile& InstalledRates() {
    static const rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

const char* const kFullReturn = "/model/documents/personal-v8-with-items.tax";

struct TFixture {
    engine::TBrenmor Engine{InstalledRates()};
    std::unique_ptr<fbi::TFilingSession> Session;
    bool Ok = false;
    TFixture() {
        Session = std::make_unique<fbi::TFilingSession>(fbi::TFbiConfig{}, &Engine);
        Session->OpenFile(std::string(BM_FIXTURES) + kFullReturn);
        // The fixture's reference is a placeholder text; a mark needs digits.
        Session->TaxDocument->PersonalDetails.UTR = "1234567890";
        Session->Credentials = {"AGENT01", "secret"};
        Ok = Session->DocumentOpen && Session->BuildSubmission().Ok;
    }
};

void BuildSubmissionWithIRmark(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.Session->BuildSubmission().Ok);
}
BENCHMARK(BuildSubmissionWithIRmark);

void IRmarkOnly(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(fbi::ComputeIRmark(f.Session->SubmissionMessage.get()));
}
BENCHMARK(IRmarkOnly);

void SerialiseSubmission(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(fbi::MessageText(*f.Session->SubmissionMessage));
}
BENCHMARK(SerialiseSubmission);

// The same tree written by the model's own writer, without the escaping
// and the conversion to UTF-8.
void SerialiseSubmissionAsText(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.Session->SubmissionMessage->AsText());
}
BENCHMARK(SerialiseSubmissionAsText);

// ------------------------------------------------------------ the floors
//
// The same tree copied once into a libxml2 document (names, attributes and
// texts in UTF-8): the library's own indented serialisation of it is the
// floor of MessageText.
void CopyInto(const TXMLObject& node, xmlNodePtr parent, xmlDocPtr doc) {
    if (node.Name.empty() || node.Name[0] == '?' || node.Name[0] == '!') return;
    xmlNodePtr n = xmlNewDocNode(doc, nullptr, BAD_CAST node.Name.c_str(), nullptr);
    if (!node.HasChildren() && !node.Value.empty())
        xmlNodeAddContent(n, BAD_CAST rtl::Cp1252ToUtf8(node.Value).c_str());
    for (const std::string& a : node.AttributeList) {
        const size_t eq = a.find('=');
        if (eq == std::string::npos) continue;
        std::string v = a.substr(eq + 1);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
        xmlNewProp(n, BAD_CAST a.substr(0, eq).c_str(), BAD_CAST rtl::Cp1252ToUtf8(v).c_str());
    }
    if (parent) xmlAddChild(parent, n);
    else xmlDocSetRootElement(doc, n);
    for (const auto& c : node.Children) CopyInto(*c, n, doc);
}

std::string LibXml2Text(xmlDocPtr doc) {
    xmlChar* buf = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &buf, &size, "UTF-8", 1);
    std::string text(reinterpret_cast<const char*>(buf), static_cast<size_t>(size));
    xmlFree(buf);
    return text;
}

// Each iteration times the three side by side: libxml2 writing the tree,
// MessageText writing it, and building the submission with its IRmark.
// "text_over_libxml2" and "submission_over_text" are the goals' ratios.
void FilingRatios(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    const TXMLObject& root = *f.Session->SubmissionMessage;
    if (root.Name == "?xml")   // the declaration's holder: its element is the root
        for (const auto& c : root.Children) CopyInto(*c, nullptr, doc);
    else
        CopyInto(root, nullptr, doc);
    using TClock = std::chrono::steady_clock;
    TClock::duration floor{}, text{}, submission{};
    for (auto _ : state) {
        const auto t0 = TClock::now();
        benchmark::DoNotOptimize(LibXml2Text(doc));
        const auto t1 = TClock::now();
        benchmark::DoNotOptimize(fbi::MessageText(*f.Session->SubmissionMessage));
        const auto t2 = TClock::now();
        benchmark::DoNotOptimize(f.Session->BuildSubmission().Ok);
        const auto t3 = TClock::now();
        floor += t1 - t0;
        text += t2 - t1;
        submission += t3 - t2;
    }
    xmlFreeDoc(doc);
    auto us = [&](TClock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["libxml2_us"] = us(floor);
    state.counters["text_us"] = us(text);
    state.counters["submission_us"] = us(submission);
    state.counters["text_over_libxml2"] = us(text) / us(floor);
    state.counters["submission_over_text"] = us(submission) / us(text);
}
BENCHMARK(FilingRatios);

}  // namespace
