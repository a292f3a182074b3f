// The filing program's configuration "BM2002FBI.INI": the gateway endpoints,
// test mode and the help. Read once at start-up and never written.
#pragma once

#include <string>

namespace rtl { class TIniFile; }

namespace fbi {

struct TFbiConfig {
    std::string LiveServer;      // [Servers] LiveServer: the endpoint outside test mode
    std::string TestServer;      // [Servers] TestServer: the endpoint in test mode
    std::string TPVSServer;      // [Servers] TPVSServer: an outside test service, never posted to by itself
    bool UseTestServer = false;  // [Servers] UseTestServer: an integer, non-zero is true
    std::string HelpFileName;    // [HelpFile] HelpFileName: the help folder, relative to the program folder
    // [Servers] ExtraCAFile: PEM certificates trusted beside the system's
    // (a rehearsal gateway's own authority), relative to the program
    // folder; empty for none. Certificates are always verified.
    std::string ExtraCAFile;

    // The endpoint of the next request: TestServer in test mode, else LiveServer.
    const std::string& ServerURL() const { return UseTestServer ? TestServer : LiveServer; }
};

// The configuration in Ini; a missing or empty key takes its default (the
// ".invalid" endpoints, test mode off, the installed help). UseTestServer
// must be an integer: any other text is false.
TFbiConfig ReadFbiConfig(const rtl::TIniFile& Ini);
// The same from "BM2002FBI.INI" in Folder (ending in "/"); a missing file
// gives the defaults. The keys of UserFile, when it exists, replace the
// installed ones: the user's settings live outside the program folder, so a
// new build or installation never resets them.
TFbiConfig ReadFbiConfigFile(const std::string& Folder, const std::string& UserFile = "");

// The port of an "http://" or "https://" address: the one it names, else 80
// or 443 by its scheme; -1 for another scheme or a port that is not a
// number from 1 to 65535.
int PortOf(const std::string& Url);

}  // namespace fbi
