// The filing program's fixed texts and addresses: titles, the default
// gateway endpoints, the maker's web site and the helpline. None is ever
// fetched from the network.
#pragma once

namespace fbi {

inline constexpr const char* kApplicationTitle = "Brenmor 2002 DOZ Program";
inline constexpr const char* kConfigFileName = "BM2002FBI.INI";
inline constexpr const char* kRateTableFileName = "BM2002.INI";

// Endpoints used when "BM2002FBI.INI" names none. The hosts are under the
// reserved ".invalid" domain, so an unconfigured install sends nowhere.
inline constexpr const char* kDefaultLiveServer = "https://live.gateway.invalid/submission/ggsubmission.asp";
inline constexpr const char* kDefaultTestServer = "https://test.gateway.invalid/submission/ggsubmission.asp";
inline constexpr const char* kDefaultTPVSServer = "https://tpvs.invalid/SA100/post.slt";

// The help: a folder of HTML topics beside the program, "<context>.html"
// for a help context (1 is the contents).
inline constexpr const char* kDefaultHelpFileName = "FBIHelp";

// The maker's web site (the time-out advice links to it) and the helpline
// the advice names.
inline constexpr const char* kMakerWebSite = "https://www.brenmor.example/";
inline constexpr const char* kRevenueHelpline = "0808 157 0192";

// The GovTalk envelope's and the Self Assessment body's namespaces, and the
// channel code the tax authority assigns to the product's maker. The
// receiving service checks the paths; the hosts and the code are set for
// the real service when it is known.
inline constexpr const char* kEnvelopeNamespace = "http://www.govtalk.example/CM/envelope";
inline constexpr const char* kSANamespace = "http://www.govtalk.example/taxation/SA";
inline constexpr const char* kVendorCode = "0000";
inline constexpr const char* kProductName = "Brenmor 2002";
inline constexpr const char* kProductVersion = "8.0";

}  // namespace fbi
