// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then keeps the input as a crash file), and libxml2's verdict on
// whether a text is well-formed XML.
#pragma once

#include <string>

// Prints what failed and aborts when `holds` is false.
void Require(bool holds, const std::string& what);

// Whether libxml2 reads the text as one well-formed document.
bool IsWellFormedXml(const std::string& text);
