// The XML parser, which reads the document renderings and every reply of
// the filing gateway: any text parses without reading past its end; what
// the tree writes parses again; and the tree written as an XML file, under
// one root, is always well formed whatever names and values it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "model/XMLObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TXMLObject root;
    root.LoadFromString(text);
    root.ParseAttributes();
    (void)root.FindNode("GovTalkMessage");
    (void)root.GetAttribute("version");

    const std::string written = root.AsText();
    TXMLObject again;
    again.LoadFromString(written);
    (void)again.AsText();

    TXMLObject file("?xml", "", "version=\"1.0\"?");
    // The parsed nodes themselves, moved under the root element: the file
    // is written from their names, values and children alone, as a copy
    // of them would be, without building the tree a second time.
    file.AddChild("Parsed")->AdoptChildren(root);
    Require(IsWellFormedXml(file.AsWellFormedXML()), "the tree written as an XML file is not well formed");
    return 0;
}
