// Returns for the page tests: each form's fixtures, which together should
// make its fill code write every box of its layout, and the engine they
// are filled with.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/DocBuilder.h"
#include "engine/driver/Brenmor.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"

namespace pagetest {

struct TFixture {
    std::string Name;
    std::function<void(docbuilder::TDocBuilder&)> Fill;
};

// A return with every SA100 question answered yes, and variants for the
// boxes that exclude one another.
std::vector<TFixture> SA100Fixtures();
// Businesses, Lloyd's and partnerships of each kind, with profits and losses.
std::vector<TFixture> SA103Fixtures();
std::vector<TFixture> SA103LFixtures();
std::vector<TFixture> SA104Fixtures();
std::vector<TFixture> SA104FFixtures();

// Returns that together fill every box of the employment pages (two jobs),
// the ministers' pages and the share schemes pages (an event of every kind
// and state).
std::vector<TFixture> SA101Fixtures();
std::vector<TFixture> SA101MFixtures();
std::vector<TFixture> SA102Fixtures();

// Land and property, foreign (every table full), trusts, capital gains
// (the short and the full computation, each kind of loss) and non-residence.
std::vector<TFixture> SA105Fixtures();
std::vector<TFixture> SA106Fixtures();
std::vector<TFixture> SA107Fixtures();
std::vector<TFixture> SA108Fixtures();
std::vector<TFixture> SA109Fixtures();
// The partnership return's pages: a trading-only partnership (two trades,
// three partners), one with income of every kind, and edge cases.
std::vector<TFixture> SA800Fixtures();
std::vector<TFixture> SA800TPFixtures();
std::vector<TFixture> SA800PSFixtures();
std::vector<TFixture> SA801Fixtures();
std::vector<TFixture> SA802Fixtures();
std::vector<TFixture> SA803Fixtures();
std::vector<TFixture> SA804Fixtures();
// The repayment claim, the capital gains notice and the claim to reduce
// payments on account.
std::vector<TFixture> R40Fixtures();
std::vector<TFixture> R40CGFixtures();
std::vector<TFixture> SA303Fixtures();

// The fixtures of every form with a page class; a form added to the layout
// adds its fixtures here.
const std::map<std::string, std::vector<TFixture>>& FormFixtures();

// The engine on the installed rate table.
engine::TBrenmor& TestEngine();

// Binds the engine to D, resets it and names the Class 4 business, as a page
// screen's creation does.
void BindPages(TTaxDocument& D);

// The installed page layouts, read once.
const TFormIRFormList& Layouts();
const TFormIRForm& Layout(const std::string& Form);
// One page of Pages filled into values shaped by its installed layout,
// after choosing Sheet when one is given.
TPageValues FillPage(TReturnPages& Pages, int Page, const TSheet* Sheet = nullptr);
// The same, checking that the form has a layout and that the page has every
// box its layout names.
TPageValues FillWhole(TReturnPages& Pages, int Page);

// The pence of a money box: "\xA3" "1,234.56", "(12.00)", "-12.00"; a blank box is 0.
long long BoxPence(const std::string& Text);

}  // namespace pagetest

// The text of a ticked box.
inline const std::string kTick(1, pagefmt::TickChar);
