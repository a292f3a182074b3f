// Reaching elements by name and by path, and replacing a node's text.
#include <gtest/gtest.h>

#include "model/XMLObject.h"

namespace {

// Two ID elements on purpose: the one in Header comes first in document order, so a search by bare
// name stops there and the IRmark one needs a path.
const char* const kMessage =
    "<?xml version=\"1.0\"?>\r\n<GovTalkMessage>\r\n<Header><ID>header id</ID></Header>\r\n"
    "<GovTalkDetails><Keys><Key Type=\"UTR\">1</Key></Keys>\r\n<ChannelRouting><Channel><URI>1</URI></Channel>"
    "<ID Type=\"IRmark\">old</ID></ChannelRouting></GovTalkDetails>\r\n</GovTalkMessage>\r\n";

TEST(XMLObjectFind, FindElementIsTheNodeOrItsFirstDescendantInAnyCase) {
    TXMLObject root;
    root.LoadFromString(kMessage);
    TXMLObject* message = root.FindElement("govtalkmessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Name, "GovTalkMessage");
    EXPECT_EQ(message->FindElement("GovTalkMessage"), message);
    EXPECT_EQ(message->FindElement("ID")->Value, "header id");   // depth first, in child order
    EXPECT_EQ(message->FindElement("nothing"), nullptr);
}

TEST(XMLObjectFind, FindPathStepsFromEachFoundNode) {
    TXMLObject root;
    root.LoadFromString(kMessage);
    TXMLObject* message = root.FindElement("GovTalkMessage");
    // Each step searches below the node the last one found, so entering ChannelRouting before
    // looking for ID passes over the header's.
    TXMLObject* id = message->FindPath("GovTalkDetails/ChannelRouting/ID");
    EXPECT_EQ(id->Value, "old");
    EXPECT_EQ(id->GetAttribute("Type"), "IRmark");
    EXPECT_EQ(message->FindPath("ID")->Value, "header id");
    // Keys lies under GovTalkDetails, not directly under GovTalkMessage: a step may skip levels.
    EXPECT_EQ(message->FindPath("GovTalkMessage/Keys/Key")->Value, "1");   // the first step may be the node itself

    TXMLObject::SetNodeText(id, "12345");
    EXPECT_EQ(message->FindPath("GovTalkDetails/ChannelRouting/ID")->Value, "12345");

    // These fail at different steps: Routing is only the tail of ChannelRouting, Keys exists but
    // not inside Header, and Nowhere matches nothing at all.
    for (const char* path : {"GovTalkDetails/Routing/ID", "Header/Keys", "Nowhere"}) {
        try {
            message->FindPath(path);
            ADD_FAILURE() << path;
        } catch (const TXMLPathNotFoundException& e) {
            // The message quotes the whole path, not just the step that failed.
            EXPECT_EQ(std::string(e.what()), std::string("Specified path not found : ") + path);
        }
    }
}

}  // namespace
