/*
 * Builds the program's settings from INI files and works out the port of an endpoint address.
 * ReadFbiConfigFile lays the user's keys over the installed ones in memory and hands the merged
 * result to ReadFbiConfig, which applies the built-in defaults. A value is thus sought in the
 * user's file, then the installed file, then the constants. PortOf stands apart and works on its
 * argument alone.
 */
#include "filing/core/FbiConfig.h"

#include "filing/core/Constants.h"
#include "rtl/FileUtils.h"
#include "filing/core/Constants.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

namespace fbi {

namespace {
std::string ReadText(const rtl::TIniFile& Ini, const char* Section, const char* Key, const char* Default) {
    // An absent key and an empty value look the same here, so "LiveServer=" also gives the default
    // and not an empty address.
    std::string v = Ini.ReadString(Section, Key, "");
    return v.empty() ? Default : v;
}
}  // namespace

TFbiConfig ReadFbiConfig(const rtl::TIniFile& Ini) {
    TFbiConfig c;
    c.LiveServer = ReadText(Ini, "Servers", "LiveServer", kDefaultLiveServer);
    c.TestServer = ReadText(Ini, "Servers", "TestServer", kDefaultTestServer);
    c.TPVSServer = ReadText(Ini, "Servers", "TPVSServer", kDefaultTPVSServer);
    c.UseTestServer = Ini.ReadInteger("Servers", "UseTestServer", 0) != 0;
    c.HelpFileName = ReadText(Ini, "HelpFile", "HelpFileName", kDefaultHelpFileName);
    c.ExtraCAFile = Ini.ReadString("Servers", "ExtraCAFile", "");
    return c;
}

TFbiConfig ReadFbiConfigFile(const std::string& Folder, const std::string& UserFile) {
    // Opened without saving: the program never writes its configuration.
    rtl::TIniFile ini(Folder + kConfigFileName, false);
    if (UserFile.empty() || !rtl::FileExists(UserFile)) return ReadFbiConfig(ini);
    // The user's own keys win; the installed file fills in the rest.
    const rtl::TIniFile user(UserFile, false);
    for (const std::string& section : user.ReadSections())
        for (const std::string& key : user.ReadSection(section)) {
            std::string value = user.ReadString(section, key, "");
            // A relative certificate file is found beside the user's file.
            if (rtl::SameText(key, "ExtraCAFile") && !value.empty() && value[0] != '/') {
                // With UserFile "/home/a/my.ini" the value "ca.pem" becomes "/home/a/ca.pem".
                const size_t slash = UserFile.rfind('/');
                value = (slash == std::string::npos ? std::string() : UserFile.substr(0, slash + 1)) + value;
            }
            ini.WriteString(section, key, value);
        }
    return ReadFbiConfig(ini);
}

int PortOf(const std::string& Url) {
    const auto schemeEnd = Url.find("://");
    if (schemeEnd == std::string::npos) return -1;
    const std::string scheme = rtl::LowerCase(Url.substr(0, schemeEnd));
    int port;
    if (scheme == "https") port = 443;
    else if (scheme == "http") port = 80;
    else return -1;
    const size_t hostStart = schemeEnd + 3;
    size_t hostEnd = Url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = Url.size();
    std::string authority = Url.substr(hostStart, hostEnd - hostStart);
    // User details go first, else the colon of "user:pw@host" would be taken for the one before a
    // port.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 host may hold colons of its own.
    size_t colon = authority.rfind(':');
    // In "[::1]" a "]" follows the last colon, so the scheme's port stands; in "[::1]:8443" none
    // does, and 8443 is read.
    if (colon == std::string::npos || authority.find(']', colon) != std::string::npos) return port;
    const std::string digits = authority.substr(colon + 1);
    // At most five digits keep n within 99999, so it cannot overflow before the range test.
    if (digits.empty() || digits.size() > 5) return -1;
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return -1;
        n = n * 10 + (ch - '0');
    }
    return n >= 1 && n <= 65535 ? n : -1;
}

}  // namespace fbi
