// The layout file and the fill code must agree box by box: over its
// fixtures, every page class writes only boxes its layout page has, and
// every box of the layout is written by it or is a box the taxpayer fills
// by hand. The test walks every form of the generated layout file, so a
// form added to the layout needs its page class and fixtures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "PageFixtures.h"
#include "model/ModelBase.h"
#include "model/Utils.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"

namespace {

using pagetest::FormFixtures;

using pagetest::Layouts;

TEST(LayoutAgreement, EveryFormOfTheLayoutIsFilledBoxForBox) {
    ASSERT_GT(Layouts().Count(), 0);
    for (const auto& form : Layouts()) {
        SCOPED_TRACE(form->Name);
        auto fixtures = FormFixtures().find(form->Name);
        ASSERT_NE(fixtures, FormFixtures().end()) << "no fixtures for the form";
        std::map<int, std::set<int>> written;   // page -> boxes
        int pageCount = 0;
        for (const pagetest::TFixture& fixture : fixtures->second) {
            SCOPED_TRACE(fixture.Name);
            docbuilder::TDocBuilder b;
            fixture.Fill(b);
            pagetest::BindPages(b.Doc());
            auto pages = CreateReturnPages(form->Name, b.Doc(), pagetest::TestEngine());
            ASSERT_NE(pages, nullptr) << "no page class";
            pageCount = pages->PageCount;
            for (const TSheet& sheet : pages->AllSheets()) {
                const TFormPage* page = FindPage(form->Pages, sheet.Page);
                ASSERT_NE(page, nullptr) << "the layout lacks page " << sheet.Page;
                TPageValues values(*page);
                pages->SelectSheet(sheet);
                pages->FillPage(sheet.Page, values);
                EXPECT_TRUE(values.MissingBoxes().empty())
                    << "page " << sheet.Page << " writes box " << *values.MissingBoxes().begin()
                    << " beyond the layout's " << values.Count();
                written[sheet.Page].insert(values.Written().begin(), values.Written().end());
            }
        }
        EXPECT_EQ(form->Pages.Count(), pageCount);
        for (const auto& page : form->Pages) {
            for (int i = 0; i < page->Boxes.Count(); ++i) {
                const TFormRecord& box = page->Boxes[i];
                EXPECT_EQ(box.Id, i) << "page " << page->Number;
                if (box.Reserved == "user") {
                    EXPECT_FALSE(written[page->Number].count(i)) << "page " << page->Number << " box " << i
                                                                 << " is the taxpayer's but is filled";
                    continue;
                }
                if (written[page->Number].count(i)) continue;
                ADD_FAILURE() << "page " << page->Number << " box " << i << " (" << box.Reserved
                              << ") is never written by the fixtures";
            }
        }
    }
}

// Every date of the return left blank, as a date field never filled is
// saved (its separators alone).
class TBlankDates : public TFieldVisitor {
public:
    void Visit(const TFieldRef& f) override {
        switch (f.Kind) {
            case TFieldKind::Date:
                *static_cast<std::string*>(f.Ptr) = BlankDate();
                break;
            case TFieldKind::ShortDate:
                *static_cast<std::string*>(f.Ptr) = BlankDateShort();
                break;
            case TFieldKind::Object:
                static_cast<TBlock*>(f.Ptr)->DescribeFields(*this);
                break;
            case TFieldKind::List: {
                TListBase& l = *static_cast<TListBase*>(f.Ptr);
                for (int i = 0; i < l.Count(); ++i) l.BlockAt(i).DescribeFields(*this);
                break;
            }
            default:
                break;
        }
    }
};

// A date box of any form is left empty when its date was not entered,
// never showing the separators of the blank date.
TEST(LayoutAgreement, ADateNotEnteredLeavesItsBoxEmpty) {
    for (const auto& form : Layouts()) {
        SCOPED_TRACE(form->Name);
        auto fixtures = FormFixtures().find(form->Name);
        ASSERT_NE(fixtures, FormFixtures().end());
        for (const pagetest::TFixture& fixture : fixtures->second) {
            SCOPED_TRACE(fixture.Name);
            docbuilder::TDocBuilder b;
            fixture.Fill(b);
            TTaxDocument& d = b.Doc();
            TBlankDates blank;
            d.PersonalDetails.DescribeFields(blank);
            d.Income.DescribeFields(blank);
            d.Outgoings.DescribeFields(blank);
            d.Allowances.DescribeFields(blank);
            d.CapitalGains.DescribeFields(blank);
            d.OtherInformation.DescribeFields(blank);
            d.Partnership.DescribeFields(blank);
            pagetest::BindPages(d);
            auto pages = CreateReturnPages(form->Name, d, pagetest::TestEngine());
            ASSERT_NE(pages, nullptr);
            for (const TSheet& sheet : pages->AllSheets()) {
                TPageValues values(*FindPage(form->Pages, sheet.Page));
                pages->SelectSheet(sheet);
                pages->FillPage(sheet.Page, values);
                for (int i = 0; i < values.Count(); ++i) {
                    const std::string& t = values.Text(i);
                    const bool separatorsAlone =
                        t.find('/') != std::string::npos && t.find_first_not_of(" /") == std::string::npos;
                    EXPECT_FALSE(separatorsAlone) << "page " << sheet.Page << " box " << i << " shows \"" << t << "\"";
                }
            }
        }
    }
}

TEST(LayoutAgreement, EveryPageHasItsPicture) {
    for (const auto& form : Layouts())
        for (const auto& page : form->Pages) {
            const std::string file = std::string(BM_BIN_DIR "/IRFORMS/") + page->MetafileName;
            FILE* f = std::fopen(file.c_str(), "rb");
            EXPECT_NE(f, nullptr) << file;
            if (f) std::fclose(f);
        }
}

}  // namespace
