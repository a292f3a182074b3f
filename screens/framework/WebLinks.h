// The web addresses of the installation, kept in "BM2002.INI", section
// "Links", and the way the program opens one.
#pragma once

#include <QString>
#include <functional>
#include <string>

inline constexpr const char* LinksSection = "Links";
inline constexpr const char* WebSiteKey = "WebSite";                // the product's home address
inline constexpr const char* WebHostKey = "WebHost";                // the product site's host name
inline constexpr const char* PartnerWebSiteKey = "PartnerWebSite";  // the partner firm's address

// The address under Key in AppIniFile's section "Links"; empty when there is
// no configuration file or no such key.
std::string WebLink(const char* Key);

// Asks the desktop to open Url in the user's browser; when no browser is set
// up a message gives the address to copy (an empty Url only beeps).
void OpenWebAddress(const QString& Url);

// Replaces the desktop for OpenWebAddress (tests record the addresses);
// an empty function restores the desktop. The opener answers whether it
// could open the address.
void SetWebOpener(std::function<bool(const QString&)> Opener);
