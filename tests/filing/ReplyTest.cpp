// The reply's compact parse against the program's XML tree: the same nodes,
// names, values and attributes for every text (tricky ones from a table and
// thousands made at random from tag fragments), the same text written out,
// and, its one difference, the text after the last element of an element kept.
#include <gtest/gtest.h>

#include <random>

#include "filing/core/Reply.h"
#include "model/XMLObject.h"

using namespace fbi;

namespace {

// Walks both trees side by side; the reply may hold one more child, the
// text after the last element, which the tree drops.
void Same(const TXMLObject& Tree, TReplyNode Reply, const std::string& Where, std::string& Diff) {
    if (!Diff.empty()) return;
    auto differ = [&](const std::string& What, std::string_view A, std::string_view B) {
        Diff = Where + ": " + What + " \"" + std::string(A) + "\" against \"" + std::string(B) + "\"";
    };
    if (Reply.Name() != Tree.Name) return differ("name", Reply.Name(), Tree.Name);
    if (Reply.Attributes() != Tree.Attributes) return differ("attributes", Reply.Attributes(), Tree.Attributes);
    if (Tree.Parent && Reply.Attribute("x") != Tree.GetAttribute("x"))
        return differ("attribute x", Reply.Attribute("x"), Tree.GetAttribute("x"));
    std::vector<TReplyNode> children;
    for (TReplyNode c : Reply.Children()) children.push_back(c);
    const size_t n = static_cast<size_t>(Tree.Children.Count());
    if (children.size() == n + 1 && children.back().Name().empty()) children.pop_back();
    if (children.size() != n) return differ("children", std::to_string(children.size()), std::to_string(n));
    if (n == 0 && Reply.Value() != Tree.Value) return differ("value", Reply.Value(), Tree.Value);
    for (size_t i = 0; i < n; ++i) Same(*Tree.Children[int(i)], children[i], Where + "/" + std::to_string(i), Diff);
}

void ExpectSameParse(const std::string& Text, const std::string& RootName = "SubmissionResponse") {
    TXMLObject tree(RootName);
    tree.LoadFromString(Text);
    TReply reply(RootName);
    reply.Load(Text);
    std::string diff;
    Same(tree, reply.Root(), "root", diff);
    EXPECT_EQ(diff, "") << "text: " << Text;
    EXPECT_EQ(reply.AsText(), tree.AsText()) << "text: " << Text;
    for (const char* name : {"a", "B", "Qualifier", "!--", "/a", "a/"}) {
        const TXMLObject* t = tree.FindElement(name);
        const TReplyNode r = reply.FindElement(name);
        EXPECT_EQ(bool(r), t != nullptr) << name << " in " << Text;
        if (r && t) {
            EXPECT_EQ(r.Value(), t->Value) << name << " in " << Text;
        }
    }
}

TEST(ReplyParse, ReadsEveryTextAsTheTreeDoes) {
    const char* const texts[] = {
        "",
        "just text",
        "<?xml version=\"1.0\"?>\n<A>\n  <B>1</B>\n  <C x=\"2\">text</C>\n  <D/>\n</A>\n",
        "<a><b>x</b>",                 // a tag never closed
        "<a><a>in</a></a>",            // nested in one of its own name
        "<a>1<a>2</a>3</a>",
        "<!--hello--><![CDATA[a<b]]><E>1</E>",
        "<!-- a > b --><a>x</a>",
        "<!--x/><a>1</a>",             // a comment tag ending in "/"
        "<!--never ends",
        "<![CDATA[never ends<a>",
        "<a>1</a><b",                  // a "<" that never closes
        "<a x=\"<b>\">v</a>",          // a "<" inside a tag
        "<a<b>c</a<b>",
        "<a/ x=\"1\">in</a/>",         // a name ending in "/"
        "<a//>x</a/>",
        "</a></b><c>1</c>",            // stray close tags
        "<a>x</b>y</a>",
        "<a></a><b>  </b><c/>",
        "<> </>",
        "< a>1</ a>",
        "<a\tx=\"1\">v</a>",
        "<?pi one?><?pi two?><r/>",
        "<a><?pi in?></a>",
        "<A x='1' X=\"2\">v</A>",
        "<a>one<b/>two<c>three</c>four</a>",
        "<x>>>><<<</x>",
        "<a\0b>z</a\0b>",
    };
    for (const char* t : texts) ExpectSameParse(t);
    ExpectSameParse(std::string("<a\0b>z</a\0b>", 13));
    ExpectSameParse("<?xml version=\"1.0\"?><m><n>1</n></m>", "?xml");

    // Deeper than the tree parses: the innermost content is a value.
    std::string deep;
    for (int i = 0; i < TXMLObject::MaxParseDepth + 5; ++i) deep += "<d>";
    deep += "core";
    for (int i = 0; i < TXMLObject::MaxParseDepth + 5; ++i) deep += "</d>";
    ExpectSameParse(deep);
}

TEST(ReplyParse, ReadsRandomTextsAsTheTreeDoes) {
    const char* const pieces[] = {"<a>", "</a>", "<b>", "</b>", "<a/>", "<a x=\"1\">", "<b x='2' y=\"3\">",
                                  "<?xml v?>", "<!--", "-->", "<![CDATA[", "]]>", "text", " ", "\r\n", "<", ">",
                                  "/", "<a<b>", "</a/>", "<//a>", "<a/ x>", "<>", "</>", "&amp;", "<A>", "</A >"};
    std::mt19937 random(20020405);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), length(1, 14);
    for (int i = 0; i < 4000 && !HasFailure(); ++i) {
        std::string text;
        for (size_t n = length(random); n-- > 0;) text += pieces[piece(random)];
        ExpectSameParse(text);
    }
}

// An element holding markup keeps all its content: the text after the
// inner element too, which the tree drops.
TEST(ReplyParse, KeepsTheTextAfterTheLastInnerElement) {
    TReply reply("SubmissionResponse");
    reply.Load("<Error><Text>Plain with <i>markup</i> inside</Text><Number>1</Number></Error>");
    const TReplyNode text = reply.FindElement("Text");
    ASSERT_TRUE(text);
    std::vector<std::string> parts;
    for (TReplyNode c : text.Children()) parts.push_back(std::string(c.Name()) + "=" + std::string(c.Value()));
    EXPECT_EQ(parts, (std::vector<std::string>{"=Plain with ", "i=markup", "= inside"}));
    EXPECT_EQ(reply.FindElement("Number").Value(), "1");
}

}  // namespace
