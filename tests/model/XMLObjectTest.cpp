#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>

#include "model/DocumentLoad.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "tests/WorkMeasures.h"

TEST(XMLObject, WritesTheTabIndentedLayout) {
    TXMLObject root("?xml", "", "version=\"1.0\"?");
    TXMLObject* doc = root.AddChild("TaxDocument");
    doc->AddChildWithValue("Title", "a & b");
    doc->AddChildWithValue("", "unnamed text is never written");
    doc->AddChildWithAttributes("!-- note", "", "");
    EXPECT_EQ(root.AsText(),
              "<?xml version=\"1.0\"?>\r\n"
              "\t<TaxDocument>\r\n"
              "\t\t<Title>a & b</Title>\r\n"
              "\t\t<!-- note>\r\n"
              "\t</TaxDocument>\r\n");
    TXMLObject leaf("Name", "Smith & Co");
    leaf.Encode = true;
    EXPECT_EQ(leaf.AsText(), "<Name>Smith &amp; Co</Name>\r\n");
    TXMLObject* grand = root.AddChild("Child")->AddChild("Grand");
    EXPECT_EQ(root.Depth(), 0);
    EXPECT_EQ(grand->Depth(), 2);
    EXPECT_EQ(grand->AsText(), "\t\t<Grand></Grand>\r\n");
    EXPECT_EQ(doc->AddChildWithValue("x", "1")->Encode, false);
}

TEST(XMLObject, ParsesWhatItWritesWithoutTheWhiteSpace) {
    TXMLObject node;
    node.LoadFromString("<?xml version=\"1.0\"?>\n<A>\n  <B>1</B>\n  <C x=\"2\">text</C>\n  <D/>\n</A>\n");
    EXPECT_EQ(node.Name, "?xml");
    EXPECT_EQ(node.Attributes, "version=\"1.0\"?");
    EXPECT_TRUE(node.AttributeList.empty());   // LoadFromString does not rebuild the attribute list
    TXMLObject* a = node.FindNode("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->FindNode("B")->Value, "1");
    EXPECT_EQ(a->FindNode("C")->GetAttribute("X"), "2");
    EXPECT_EQ(a->FindNode("C")->GetAttribute("missing"), "");
    EXPECT_EQ(a->FindNode("D")->Value, " ");
    EXPECT_EQ(node.FindNode("?XML"), &node);
    EXPECT_EQ(node.AsText(),
              "<?xml version=\"1.0\"?>\r\n\t<A>\r\n\t\t<B>1</B>\r\n\t\t<C x=\"2\">text</C>\r\n\t\t<D> </D>\r\n\t</A>\r\n");
}

TEST(XMLObject, ForgivingParserCases) {
    {   // No close tag and no later element of that name: a leaf of one blank, its content follows as siblings.
        TXMLObject n("root");
        n.LoadFromString("<A><B>x</B>");
        ASSERT_EQ(n.Children.Count(), 2);
        EXPECT_EQ(n.Children[0]->Name, "A");
        EXPECT_EQ(n.Children[0]->Value, " ");
        EXPECT_EQ(n.Children[1]->Name, "B");
        EXPECT_EQ(n.Children[1]->Value, "x");
    }
    {   // Nested elements of one name: the outer one ends at the inner close tag.
        TXMLObject n("root");
        n.LoadFromString("<A><A>in</A></A>");
        ASSERT_GE(n.Children.Count(), 1);
        TXMLObject* outer = n.Children[0];
        EXPECT_EQ(outer->Name, "A");
        ASSERT_EQ(outer->Children.Count(), 1);
        EXPECT_EQ(outer->Children[0]->Value, " ");
    }
    {   // Comments and character data.
        TXMLObject n("root");
        n.LoadFromString("<!--hello--><![CDATA[a<b]]><E>1</E>");
        ASSERT_EQ(n.Children.Count(), 3);
        EXPECT_EQ(n.Children[0]->Value, "hello");
        EXPECT_EQ(n.Children[1]->Value, "a<b");
        EXPECT_EQ(n.Children[2]->Value, "1");
    }
    {   // A NUL is a byte like any other in a name and in attributes.
        static const char raw[] = "<A\0B x=\"\0\">v</A\0B><C\0/>";
        TXMLObject n("root");
        n.LoadFromString(std::string(raw, sizeof raw - 1));
        ASSERT_EQ(n.Children.Count(), 2);
        EXPECT_EQ(n.Children[0]->Name, std::string("A\0B", 3));
        EXPECT_EQ(n.Children[0]->Attributes, std::string("x=\"\0\"", 5));
        EXPECT_EQ(n.Children[0]->Value, "v");
        EXPECT_EQ(n.Children[1]->Name, std::string("C\0", 2));
    }
    {   // Text without tags is the value.
        TXMLObject n("root");
        n.LoadFromString("just text");
        EXPECT_EQ(n.Value, "just text");
        EXPECT_FALSE(n.HasChildren());
    }
}

TEST(XMLObject, NeverReadsPastTheEndOfDamagedText) {
    for (const char* text : {"<", "<A", "<A>text", "<!-- open", "<![CDATA[ open", "<A></", "</A>", "<A><!--x", "<>", "<A/"}) {
        TXMLObject n("root");
        n.LoadFromString(text);   // must neither crash nor hang
        n.AsText();
    }
    TXMLObject n("root");
    n.LoadFromString("<A>1</A><B");
    ASSERT_EQ(n.Children.Count(), 2);
    EXPECT_EQ(n.Children[1]->Name, "");
    EXPECT_EQ(n.Children[1]->Value, "<B");
}

TEST(XMLObject, CapsNestingDepth) {
    std::string deep;
    const int levels = 5000;
    for (int i = 0; i < levels; ++i) deep += "<n" + std::to_string(i) + ">";
    for (int i = levels - 1; i >= 0; --i) deep += "</n" + std::to_string(i) + ">";
    TXMLObject n("root");
    n.LoadFromString(deep);
    int depth = 0;
    for (TXMLObject* p = &n; p->HasChildren(); p = p->Children[0]) ++depth;
    EXPECT_EQ(depth, TXMLObject::MaxParseDepth);
}

// An element whose close tag is missing ends at the next element of its own
// name; a longer name that merely begins with it is another element, and a
// name ends at any white space, as a close tag's does.
TEST(XMLObject, AnUnclosedElementEndsAtTheNextOfItsOwnName) {
    struct TCase {
        const char* Text;
        const char* Tree;   // name=value of the root's children, "|" between
    } cases[] = {
        {"<A>1<A>2", "A=1"},                       // the next <A> ends the first and is taken with it
        {"<A>1<AB>2</AB>", "A= |=1|AB=2"},         // <AB> is not an <A>
        {"<A>1<A/>2", "A=1"},                      // the short form of A is an A
        {"<A\tx=\"1\">v</A>", "A=v"},              // a tab ends the name like a blank
        {"<A\r\nx='1'>v</A\n>", "A=v"},
    };
    for (const TCase& c : cases) {
        TXMLObject n("root");
        n.LoadFromString(c.Text);
        std::string tree;
        for (const auto& child : n.Children) {
            if (!tree.empty()) tree += "|";
            tree += child->Name + "=" + (child->HasChildren() ? std::string() : child->Value);
        }
        EXPECT_EQ(tree, c.Tree) << c.Text;
    }
    TXMLObject n("root");
    n.LoadFromString("<A\tx=\"1\">v</A>");
    EXPECT_EQ(n.Children[0]->GetAttribute("x"), "1");
}

// The parse is linear in the text whatever it holds: 2 MiB of unclosed tags
// took minutes when each element's end was searched for to the end of the
// text. Eight times the text costs about eight times the work (up to twice
// that where the larger text's names leave the caches), never the
// sixty-four times of a search to the end.
TEST(XMLObject, ParsesHostileTextInLinearTime) {
    const auto make = [](size_t size, int kind) {
        std::string text;
        for (int i = 0; text.size() < size; ++i) {
            if (kind == 0) text += "<Record>";
            else if (kind == 1) text += "<R" + std::to_string(i) + " a='1'>";
            else text += "<A><![CDATA[x</A>";
        }
        return text;
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const std::string small = make(256u << 10, kind), large = make(2u << 20, kind);
        const auto parse = [](const std::string& text) {
            return [&text] {
                TXMLObject n("root");
                n.LoadFromString(text);
                EXPECT_GT(n.Children.Count(), 1000);
            };
        };
        EXPECT_LT(testenv::Growth(parse(small), parse(large), 5), 40.0);
    }
}

// The parser's index of names hashes them a word at a time: names of every
// length that differ in one byte only, at every place, are still told apart.
// Each pair is nested, so a close tag taken for the other name's would end
// the outer element at the inner one.
TEST(XMLObject, NamesDifferingInOneByteAreToldApart) {
    std::vector<std::string> names;
    for (size_t length = 1; length <= 24; ++length)
        for (size_t at = 0; at < length; ++at) {
            std::string name(length, 'a');
            name[at] = 'b';
            names.push_back(name);
        }
    std::string text;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        const std::string& outer = names[i];
        const std::string& inner = names[i + 1];
        text += "<" + outer + "><" + inner + ">v</" + inner + "></" + outer + ">";
    }
    TXMLObject root("root");
    root.LoadFromString(text);
    ASSERT_EQ(root.Children.Count(), static_cast<int>(names.size()) - 1);
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        const TXMLObject* outer = root.Children[static_cast<int>(i)];
        EXPECT_EQ(outer->Name, names[i]);
        ASSERT_EQ(outer->Children.Count(), 1) << names[i];
        EXPECT_EQ(outer->Children[0]->Name, names[i + 1]);
        EXPECT_EQ(outer->Children[0]->Value, "v");
    }
}

TEST(XMLObject, ParseAttributesCases) {
    struct Case {
        const char* text;
        int result;
        TStringList lines;
    } cases[] = {
        {"a=\"1\" b='2'", 0, {"a=1", "b=2"}},
        {"=x", 1, {}},
        {"a b", 2, {}},
        {"a=1", 0, {}},   // a one-character unquoted value at the very end is not taken
        {"a=12", 0, {"a=12"}},
        {"a=\"x\" = ", 1, {"a=x"}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        TXMLObject n("n", "", c.text);
        EXPECT_EQ(n.ParseAttributes(), c.result) << c.text;
        EXPECT_EQ(n.AttributeList, c.lines) << c.text;
    }
}

TEST(XMLObject, WellFormedFileEscapesAndDeclaresTheEncoding) {
    TXMLObject root("?xml", "", "version=\"1.0\"?");
    TXMLObject* doc = root.AddChild("TaxDocument");
    doc->AddChildWithValue("Name", "Smith & Co <Ltd> \xA3" "5");
    doc->AddChildWithValue("Bad Name(1)", "x");
    EXPECT_EQ(root.AsWellFormedXML(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "\t<TaxDocument>\r\n"
              "\t\t<Name>Smith &amp; Co &lt;Ltd&gt; \xC2\xA3" "5</Name>\r\n"
              "\t\t<BadName1>x</BadName1>\r\n"
              "\t</TaxDocument>\r\n");
}

// The writers keep their room from one writing to the next: a short text
// after a very long one (longer than the room kept) and after a middling
// one is exactly its own, and the long one is whole.
TEST(XMLObject, EachWritingIsItsOwnTextWhateverCameBefore) {
    TXMLObject small("A", "1");
    const std::string smallText = small.AsText(), smallFile = small.AsWellFormedXML();
    EXPECT_EQ(smallText, "<A>1</A>\r\n");

    TXMLObject big("Big");
    const std::string value(1000, 'v');
    for (int i = 0; i < 6000; ++i) big.AddChildWithValue("Item", value);
    const std::string line = "\t<Item>" + value + "</Item>\r\n";
    for (int round = 0; round < 2; ++round) {
        const std::string text = big.AsText();
        // The root of a tree is written without its close tag.
        ASSERT_EQ(text.size(), 7 + 6000 * line.size());
        EXPECT_EQ(text.compare(7, line.size(), line), 0);
        EXPECT_EQ(text.compare(text.size() - line.size(), line.size(), line), 0);
        EXPECT_EQ(small.AsText(), smallText);
        EXPECT_EQ(big.AsWellFormedXML(), text + "</Big>\r\n");
        EXPECT_EQ(small.AsWellFormedXML(), smallFile);
    }
}

// Every byte in a value: "&", "<" and ">" escaped, the control characters
// XML 1.0 forbids left out, the rest in UTF-8, whatever surrounds it.
TEST(XMLObject, WellFormedValuesTakeEveryByte) {
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        std::string expected = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : rtl::Cp1252ToUtf8(std::string(1, c));
        if (b < 32 && c != '\t' && c != '\n' && c != '\r') expected.clear();
        TXMLObject root("?xml", "", "version=\"1.0\"?");
        root.AddChildWithValue("V", "ab" + std::string(1, c) + "cd" + std::string(2, c));
        EXPECT_EQ(root.AsWellFormedXML(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\t<V>ab" + expected + "cd" +
                                              expected + expected + "</V>\r\n")
            << "byte " << b;
        // Plain text is taken eight bytes at a time: the byte at every place
        // of a longer value, in the first word, the second and the tail.
        for (size_t at = 0; at < 19; ++at) {
            std::string value(19, 'x');
            value[at] = c;
            TXMLObject leaf("V", value);
            EXPECT_EQ(leaf.AsWellFormedXML(), "<V>" + std::string(at, 'x') + expected + std::string(18 - at, 'x') + "</V>\r\n")
                << "byte " << b << " at " << at;
        }
    }
}

TEST(XMLObject, AdoptedChildrenMoveInOrderUnderTheirNewParent) {
    TXMLObject from;
    from.LoadFromString("<a>1</a><b><c>2</c></b><d x=\"1\"/>");
    const int count = from.Children.Count();
    std::vector<TXMLObject*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(from.Children[i]);
    TXMLObject to("Parsed");
    to.AddChild("first");
    to.AdoptChildren(from);
    EXPECT_EQ(from.Children.Count(), 0);
    ASSERT_EQ(to.Children.Count(), count + 1);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(to.Children[i + 1], nodes[static_cast<size_t>(i)]);
        EXPECT_EQ(to.Children[i + 1]->Parent, &to);
    }
    EXPECT_EQ(to.Children[2]->Children[0]->Parent, to.Children[2]);
    EXPECT_EQ(to.AsText(), "<Parsed>\r\n\t<first></first>\r\n\t<a>1</a>\r\n\t<b>\r\n\t\t<c>2</c>\r\n\t</b>\r\n\t<d x=\"1\"> </d>\r\n");
}

TEST(XMLObject, ReservedRoomIsFilledThenGrowsAsUsual) {
    // Reserved for fewer, exactly as many and more than are added; and for
    // a node that already has children, where it changes nothing.
    for (const size_t reserved : {size_t{1}, size_t{3}, size_t{40}}) {
        TXMLObject node("N");
        node.Children.Reserve(reserved);
        std::vector<TXMLObject*> made;
        for (int i = 0; i < 3; ++i) made.push_back(node.AddChildWithValue("C" + std::to_string(i), "v"));
        node.Children.Reserve(100);
        for (int i = 3; i < 20; ++i) made.push_back(node.AddChild("C" + std::to_string(i)));
        ASSERT_EQ(node.Children.Count(), 20);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(node.Children[i], made[static_cast<size_t>(i)]) << reserved << " reserved, child " << i;
            EXPECT_EQ(node.Children[i]->Name, "C" + std::to_string(i));
            EXPECT_EQ(node.Children[i]->Parent, &node);
        }
        EXPECT_EQ(made[0]->Value, "v");
    }
    // A parse builds the same tree whether its lists start empty or not.
    TXMLObject into("R");
    into.AddChild("Before");
    into.LoadFromString("<A><B>1</B><B>2</B><C/></A><D>x</D>");
    ASSERT_EQ(into.Children.Count(), 3);
    EXPECT_EQ(into.Children[0]->Name, "Before");
    EXPECT_EQ(into.Children[1]->Children.Count(), 3);
    EXPECT_EQ(into.Children[1]->Children[1]->Value, "2");
    EXPECT_EQ(into.Children[1]->Children[2]->Parent, into.Children[1]);
    EXPECT_EQ(into.Children[2]->Value, "x");
}

// Children are kept in chunks of the list's own: adding many, moving them,
// adopting lists into lists and clearing must keep every node where it was
// built, in the order asked for, under the right parent.
TEST(XMLObject, ChildrenKeepTheirPlaceAndOrderAcrossGrowthMovesAndAdoption) {
    TXMLObject root("Root");
    std::vector<TXMLObject*> made;
    for (int i = 0; i < 1000; ++i)
        made.push_back(i % 2 ? root.AddChildWithValue("V" + std::to_string(i), std::to_string(i))
                             : root.AddChild("N" + std::to_string(i)));
    made[10]->AddChildWithAttributes("Inner", "v", "a=\"1\"");
    ASSERT_EQ(root.Children.Count(), 1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(root.Children[i], made[static_cast<size_t>(i)]);
        ASSERT_EQ(made[static_cast<size_t>(i)]->Parent, &root);
    }
    EXPECT_EQ(made[999]->Value, "999");
    EXPECT_EQ(made[10]->Children[0]->GetAttribute("a"), "1");

    // Front to back and back to front, as rendering reorders children.
    root.Children.Move(0, 999);
    root.Children.Move(999, 0);
    root.Children.Move(5, 2);
    EXPECT_EQ(root.Children[2], made[5]);
    EXPECT_EQ(root.Children[3], made[2]);
    EXPECT_EQ(root.Children[5], made[4]);
    EXPECT_EQ(root.Children[0], made[0]);
    EXPECT_THROW(root.Children.Move(0, 1000), std::out_of_range);
    EXPECT_THROW(root.Children.Move(-1, 0), std::out_of_range);
    EXPECT_THROW((void)root.Children[1000], std::out_of_range);
    EXPECT_THROW((void)root.Children[-1], std::out_of_range);

    // A chain of adoptions, each list then growing again.
    TXMLObject a("A"), b("B"), empty("E");
    for (int i = 0; i < 7; ++i) a.AddChild("a" + std::to_string(i));
    b.AddChild("b0");
    b.AdoptChildren(a);
    b.AdoptChildren(empty);
    b.AddChild("b8");
    TXMLObject* a3 = b.Children[4];
    root.AdoptChildren(b);
    root.AddChild("last");
    EXPECT_EQ(a.Children.Count(), 0);
    EXPECT_EQ(b.Children.Count(), 0);
    ASSERT_EQ(root.Children.Count(), 1000 + 9 + 1);
    EXPECT_EQ(root.Children[1000]->Name, "b0");
    EXPECT_EQ(root.Children[1004], a3);
    EXPECT_EQ(a3->Name, "a3");
    EXPECT_EQ(a3->Parent, &root);
    EXPECT_EQ(root.Children[1008]->Name, "b8");
    EXPECT_EQ(root.Children[1009]->Name, "last");
    // The emptied lists take children again.
    a.AddChild("again");
    EXPECT_EQ(a.Children[0]->Name, "again");

    // Lists taken one after another, each of one child, and one child
    // handed back and forth: each node stays where it was built.
    TXMLObject many("Many");
    std::vector<TXMLObject*> taken;
    for (int i = 0; i < 2000; ++i) {
        TXMLObject one("One");
        taken.push_back(one.AddChild("c" + std::to_string(i)));
        many.AdoptChildren(one);
    }
    ASSERT_EQ(many.Children.Count(), 2000);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(many.Children[i], taken[static_cast<size_t>(i)]);
    TXMLObject x("X"), y("Y");
    TXMLObject* only = x.AddChild("only");
    for (int i = 0; i < 1000; ++i) {
        y.AdoptChildren(x);
        x.AdoptChildren(y);
    }
    ASSERT_EQ(x.Children.Count(), 1);
    EXPECT_EQ(x.Children[0], only);
    EXPECT_EQ(only->Parent, &x);

    root.ClearChildren();
    EXPECT_EQ(root.Children.Count(), 0);
    EXPECT_EQ(root.Children.begin(), root.Children.end());
    root.AddChild("after");
    EXPECT_EQ(root.AsText(), "<Root>\r\n\t<after></after>\r\n");
}

namespace {

// Whether libxml2 reads the text as a well-formed document, and the names
// of its elements in document order.
bool ParsesAsXml(const std::string& text, std::vector<std::string>* names = nullptr) {
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "test.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    if (names) {
        std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
            for (; n; n = n->next) {
                if (n->type != XML_ELEMENT_NODE) continue;
                names->push_back(reinterpret_cast<const char*>(n->name));
                walk(n->children);
            }
        };
        walk(xmlDocGetRootElement(doc));
    }
    xmlFreeDoc(doc);
    return true;
}

}  // namespace

// Element names come from block headers as a file holds them, so a damaged
// or hand-edited header must still give a name that is XML: only ASCII
// letters, digits, "-", "_" and ".", starting with a letter or "_".
TEST(XMLObject, ElementNamesFromAnyHeaderAreXmlNames) {
    struct Case {
        std::string name;
        const char* element;
    };
    std::vector<Case> cases = {
        {"Non-residence\xA3", "Non-residence"},
        {"Caf\xE9", "Caf"},
        {"\xC0\xE9t\xE9", "t"},
        {"\x80\x81\x8D\x9F\xA0\xFF", "_"},
        {"2002Return", "_2002Return"},
        {"-dash", "_-dash"},
        {".dot", "_.dot"},
        {"ns:name", "nsname"},
        {"a\tb c\r\nd", "abcd"},
        {"_under_score.v1-2", "_under_score.v1-2"},
    };
    // And one name for every byte, alone and after a letter.
    for (int b = 1; b < 256; ++b) {
        cases.push_back({std::string(1, static_cast<char>(b)), nullptr});
        cases.push_back({"x" + std::string(1, static_cast<char>(b)), nullptr});
    }
    for (const Case& c : cases) {
        TXMLObject root("?xml", "", "version=\"1.0\"?");
        root.AddChild("TaxDocument")->AddChildWithValue(c.name, "value");
        std::vector<std::string> names;
        EXPECT_TRUE(ParsesAsXml(root.AsWellFormedXML(), &names)) << "[" << c.name << "]: " << root.AsWellFormedXML();
        if (c.element) {
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(names[1], c.element) << "[" << c.name << "]";
        }
    }
}

// "Save as XML" of a return whose file had a block header edited by hand.
TEST(XMLObject, AReturnWithADamagedHeaderSavesWellFormedXml) {
    std::string text = rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/personal-v8.tax");
    const std::string header = "\r\n[Non-residence]\r\n";
    ASSERT_NE(text.find(header), std::string::npos);
    text.replace(text.find(header), header.size(), "\r\n[Non-residence\xA3]\r\n");
    TLoadResult r = LoadTaxDocumentText(text);
    ASSERT_TRUE(r.Ok()) << r.Message;
    const std::string path = ::testing::TempDir() + "damaged-header.xml";
    r.Document->SaveXMLFile(path);
    std::vector<std::string> names;
    EXPECT_TRUE(ParsesAsXml(rtl::ReadFileBytes(path), &names));
    EXPECT_NE(std::find(names.begin(), names.end(), "Non-residence"), names.end());
    std::remove(path.c_str());
}
