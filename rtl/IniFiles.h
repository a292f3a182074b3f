// INI files: sections of "key=value" lines, read and written keeping the
// file's order, comments and blank lines. Section and key names compare
// without regard to case; values are trimmed of surrounding blanks.
#pragma once

#include <string>
#include <vector>

namespace rtl {

class TIniFile {
public:
    // Loads the file when it exists; a missing file is an empty one. With
    // autoSave, every Write/Erase/Delete saves the file at once (safely).
    explicit TIniFile(std::string fileName, bool autoSave = true);
    // An INI held in memory only (autoSave off, no file name).
    static TIniFile FromText(const std::string& text);

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    double ReadFloat(const std::string& section, const std::string& key, double def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteFloat(const std::string& section, const std::string& key, double value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;        // keys in order
    std::vector<std::string> ReadSectionValues(const std::string& section) const;  // "key=value" lines
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);

    std::string Text() const;
    void UpdateFile();   // saves now (raises EFileError on failure)

private:
    TIniFile() = default;
    struct Line {
        std::string Raw;    // the line as it stands for comments and blanks
        std::string Key;    // empty for comments and blanks
        std::string Value;
    };
    struct Section {
        std::string Name;
        std::vector<Line> Lines;
    };
    void Parse(const std::string& text);
    const Section* Find(const std::string& name) const;
    Section* Find(const std::string& name);
    const Line* FindKey(const std::string& section, const std::string& key) const;
    void Changed();

    std::string FFileName;
    bool FAutoSave = false;
    std::vector<Line> FPreamble;   // lines before the first section
    std::vector<Section> FSections;
};

}  // namespace rtl
