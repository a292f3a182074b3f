/*
 * Holds an INI text as a preamble plus an ordered list of sections, each an ordered list of lines,
 * and edits it in place. Parsing keeps the raw form of each line beside the key and value taken
 * from it. Reads search this structure from the top, so the first of duplicate names wins. Edits
 * change memory first and then go through one hook, which rewrites the whole file when autosaving
 * is on.
 */
#include "rtl/IniFiles.h"

#include <charconv>

#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

namespace rtl {

// The body uses FFileName because the parameter has already been moved from. Parsing does not
// count as a change, so loading never saves.
TIniFile::TIniFile(std::string fileName, bool autoSave) : FFileName(std::move(fileName)), FAutoSave(autoSave) {
    if (FileExists(FFileName)) Parse(ReadFileBytes(FFileName));
}

TIniFile TIniFile::FromText(const std::string& text) {
    TIniFile ini;
    ini.Parse(text);
    return ini;
}

void TIniFile::Parse(const std::string& text) {
    TTextReader r(text);
    Section* current = nullptr;
    while (!r.Eof()) {
        std::string raw = r.ReadLine();
        std::string t = Trim(raw);
        // A line that opens with "[" but has no "]" is no header and is kept as an ordinary line.
        if (!t.empty() && t.front() == '[' && t.find(']') != std::string::npos) {
            FSections.push_back({Trim(t.substr(1, t.find(']') - 1)), {}});
            // Adding a section may move the others in memory, so the pointer is taken afresh after
            // each one.
            current = &FSections.back();
            continue;
        }
        Line line{raw, "", ""};
        auto eq = t.find('=');
        // Comments, lines without "=" and lines starting with "=" keep an empty Key, which hides
        // them from lookups while Raw preserves them.
        if (!t.empty() && t.front() != ';' && t.front() != '#' && eq != std::string::npos && eq > 0) {
            line.Key = Trim(t.substr(0, eq));
            std::string v = Trim(t.substr(eq + 1));
            // Strips one matching pair of quotes; the size test stops a lone quote from serving as
            // both ends.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            line.Value = v;
        }
        (current ? current->Lines : FPreamble).push_back(std::move(line));
    }
}

const TIniFile::Section* TIniFile::Find(const std::string& name) const {
    for (const Section& s : FSections)
        if (SameText(s.Name, name)) return &s;
    return nullptr;
}

TIniFile::Section* TIniFile::Find(const std::string& name) {
    return const_cast<Section*>(static_cast<const TIniFile*>(this)->Find(name));
}

const TIniFile::Line* TIniFile::FindKey(const std::string& section, const std::string& key) const {
    const Section* s = Find(section);
    if (!s) return nullptr;
    for (const Line& l : s->Lines)
        if (!l.Key.empty() && SameText(l.Key, key)) return &l;
    return nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    const Line* l = FindKey(section, key);
    return l ? l->Value : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    int v;
    // A missing key arrives as empty text; text that does not convert gives def.
    return TryStrToInt(ReadString(section, key, ""), v) ? v : def;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
    double v;
    return TryStrToFloat(ReadString(section, key, ""), v) ? v : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    Section* s = Find(section);
    if (!s) {
        FSections.push_back({section, {}});
        s = &FSections.back();
    }
    Line* found = nullptr;
    for (Line& l : s->Lines)
        if (!l.Key.empty() && SameText(l.Key, key)) {
            found = &l;
            break;
        }
    if (found) {
        found->Value = value;
        // With Raw empty, Text() builds the line from Key and Value; otherwise the old text would
        // be written back.
        found->Raw.clear();
    } else {
        // New keys go after the last key of the section, before trailing blanks.
        size_t at = s->Lines.size();
        while (at > 0 && s->Lines[at - 1].Key.empty() && Trim(s->Lines[at - 1].Raw).empty()) --at;
        // For lines "a=1", blank, blank, the walk stops at 1 and the new key lands before both
        // blanks. A comment line also stops it.
        s->Lines.insert(s->Lines.begin() + static_cast<long>(at), Line{"", key, value});
    }
    Changed();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars gives the shortest text that reads back as the same double, without a terminator,
    // so res.ptr marks the end.
    WriteString(section, key, std::string(buf, res.ptr));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& section) const { return Find(section) != nullptr; }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindKey(section, key) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> out;
    for (const Section& s : FSections) out.push_back(s.Name);
    return out;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> out;
    if (const Section* s = Find(section))
        for (const Line& l : s->Lines)
            if (!l.Key.empty()) out.push_back(l.Key);
    return out;
}

std::vector<std::string> TIniFile::ReadSectionValues(const std::string& section) const {
    std::vector<std::string> out;
    if (const Section* s = Find(section))
        for (const Line& l : s->Lines)
            if (!l.Key.empty()) out.push_back(l.Key + "=" + l.Value);
    return out;
}

void TIniFile::EraseSection(const std::string& section) {
    for (size_t i = 0; i < FSections.size(); ++i)
        if (SameText(FSections[i].Name, section)) {
            // Only the first match goes; a later section of the same name then becomes the one
            // found.
            FSections.erase(FSections.begin() + static_cast<long>(i));
            Changed();
            return;
        }
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    Section* s = Find(section);
    if (!s) return;
    for (size_t i = 0; i < s->Lines.size(); ++i)
        if (!s->Lines[i].Key.empty() && SameText(s->Lines[i].Key, key)) {
            s->Lines.erase(s->Lines.begin() + static_cast<long>(i));
            Changed();
            return;
        }
}

std::string TIniFile::Text() const {
    TTextWriter w;
    // The empty-Key test keeps a blank line from coming out as "=". An untouched line keeps its
    // spacing and quotes.
    auto put = [&](const Line& l) { w.WriteLine(l.Key.empty() || !l.Raw.empty() ? l.Raw : l.Key + "=" + l.Value); };
    for (const Line& l : FPreamble) put(l);
    for (const Section& s : FSections) {
        w.WriteLine("[" + s.Name + "]");
        for (const Line& l : s.Lines) put(l);
    }
    return w.TakeText();
}

void TIniFile::UpdateFile() {
    if (!FFileName.empty()) SaveFileAtomic(FFileName, Text());
}

void TIniFile::Changed() {
    // If the save raises, the edit stays in memory and the exception reaches the caller.
    if (FAutoSave) UpdateFile();
}

}  // namespace rtl
