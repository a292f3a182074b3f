// Fixtures of the self-employment, Lloyd's and partnership pages.
#include "PageFixtures.h"

#include "model/ModelBase.h"

namespace pagetest {

using docbuilder::TDocBuilder;

namespace {

// Gives each field of a block, its owned blocks and the items of its lists
// a value of its own: amounts Start, Start + 10, ... in field order, flags
// 1, texts and memo lines their field's name, dates the start of the year.
class TFiller : public TFieldVisitor {
public:
    explicit TFiller(double Start) : FNext(Start) {}
    // A field arrives as an untyped pointer with a kind, so each case must cast Ptr to exactly the
    // type that kind stores; a wrong pairing would write through the wrong type.
    void Visit(const TFieldRef& f) override {
        switch (f.Kind) {
        case TFieldKind::Int: *static_cast<int*>(f.Ptr) = 1; break;
        case TFieldKind::Real:
            *static_cast<double*>(f.Ptr) = FNext;
            // Only amounts move the counter on. With Start 10 the first three amounts are 10, 20
            // and 30, however many flags, texts or dates lie between them.
            FNext += 10;
            break;
        case TFieldKind::Text:
        case TFieldKind::Short: *static_cast<std::string*>(f.Ptr) = f.Name; break;
        case TFieldKind::Date:
        case TFieldKind::ShortDate: *static_cast<std::string*>(f.Ptr) = "06/04/2001"; break;
        case TFieldKind::Memo: *static_cast<TStringList*>(f.Ptr) = {f.Name}; break;
        // The same visitor goes down into the owned block, so the amounts run on there instead of
        // starting again at Start.
        case TFieldKind::Object: static_cast<TBlock*>(f.Ptr)->DescribeFields(*this); break;
        case TFieldKind::List: {
            TListBase& l = *static_cast<TListBase*>(f.Ptr);
            // Items already in the list are filled, but none are added, so an empty list stays
            // empty.
            for (int i = 0; i < l.Count(); ++i) l.BlockAt(i).DescribeFields(*this);
            break;
        }
        default: break;
        }
    }

private:
    double FNext;
};

// Each call starts a new counter, so two blocks filled from the same Start can hold equal amounts.
void FillFields(TBlock& B, double Start) {
    TFiller f(Start);
    B.DescribeFields(f);
}

void Taxpayer(TDocBuilder& b) {
    b.Person("01/01/1950", true);
    b.With([](TTaxDocument& d) {
        TPersonalDetails& p = d.PersonalDetails;
        p.Title = "Mr";
        p.FirstNames = "John";
        p.SurName = "Smith";
        p.UTR = "1234567890";
        p.LloydsMembershipNumber = "L12345";
    });
}

// A business with full accounts: every detail and amount given, profitable.
TBusiness& FullBusiness(TDocBuilder& b, const std::string& Name) {
    TBusiness& x = b.Business(Name);
    // The fill has to come before the settings below. It writes each text field's own name and
    // turns flags to 1, so run later it would undo them.
    FillFields(x, 10);
    x.BusinessDetails.Name = Name;
    // The fill leaves flags at 1, and here 1 would mean that the full accounts are not wanted.
    x.BusinessDetails.FullDetailsNotRequired = 0;
    x.BusinessIncome.Turnover = 90000;
    return x;
}

// A business under the turnover limit with no expenses: the simple figures.
TBusiness& SmallBusiness(TDocBuilder& b, const std::string& Name) {
    TBusiness& x = b.Business(Name);
    // With no expenses entered, 8,000 stays on the simple figures; the same turnover with expenses
    // would call for full accounts.
    x.BusinessIncome.Turnover = 8000;
    return x;
}

// The trading figures of a partnership: profits, losses, tax deducted and
// taxed savings.
void Trading(TIndPartner& p, const std::string& Name, double Profit) {
    // The amounts set here all differ from one another, so a box fed from the wrong field shows a
    // different number. Fields not named here keep what they had, which lets this run on top of a
    // filled partnership.
    p.Name = Name;
    p.ReferenceNumber = "REF-" + Name;
    p.TradeOrProfession = "Trade of " + Name;
    p.DateAppointed = "01/05/2001";
    p.DateLeft = "01/03/2002";
    p.BasisPeriodStart = "01/05/2001";
    p.BasisPeriodEnd = "05/04/2002";
    p.ShareOfProfit = Profit;
    p.Adjustment = 100;
    p.OverlapReliefBF = 400;
    // The relief used stays within the amount brought forward: 150 out of 400.
    p.OverlapReliefUsed = 150;
    p.FarmersAveraging = 60;
    p.ForeignTaxDeduction = 20;
    p.AdjustmentOnTransitionFromCashAccounting = 30;
    p.AmountsNeeded = 70;
    p.LossOffset = 11;
    p.LossToCarryBack = 12;
    p.LossesCF = 13;
    p.LossesBF = 500;
    p.ShareOfTaxDeducted = 80;
    p.ShareOfSC60 = 90;
    p.OtherTaxDeducted = 15;
    p.TAPShareOtherTaxDeducted = 25;
    p.SIShare = 800;
    p.DefermentApplies = 1;
    p.AdditionalInfo = {"Share of the " + Name + " profits as agreed."};
}

// A trading-only partnership.
TIndPartner& ShortPartnership(TDocBuilder& b, const std::string& Name, double Profit) {
    // Nothing but the trading figures is set after this, which is what keeps the partnership off
    // the full pages.
    TIndPartner& p = b.PartnershipPage(Name);
    Trading(p, Name, Profit);
    return p;
}

// A partnership with income of every kind, on the full pages.
TIndPartner& FullPartnership(TDocBuilder& b, const std::string& Name, double Profit) {
    TIndPartner& p = b.PartnershipPage(Name);
    // Filling first lets Trading replace the general values with its own. In the other order the
    // name, dates and profit would be lost to the fill.
    FillFields(p, 10);
    Trading(p, Name, Profit);
    // The fill gave the allocated losses amounts too. They are cleared so that these kinds of
    // income show a profit only; the fixture with losses sets them again.
    p.AllocatedLoss = 0;
    p.PIOUFIAllocatedLoss = 0;
    p.PIUTOtherUKAllocatedLoss = 0;
    return p;
}

}  // namespace

// Each entry pairs the name of a case with a function that fills a builder, so no document is made
// until that function is called.
std::vector<TFixture> SA103Fixtures() {
    return {
        {"two businesses, one with full accounts, one with the simple figures",
         [](TDocBuilder& b) {
             Taxpayer(b);
             FullBusiness(b, "Joinery");
             SmallBusiness(b, "Window cleaning");
         }},
        {"a business making a loss",
         [](TDocBuilder& b) {
             Taxpayer(b);
             TBusiness& x = FullBusiness(b, "Pottery");
             // x refers to the business held by the builder, so this replaces the 90,000 of
             // FullBusiness in the document itself. Receipts of 100 are then outweighed by the
             // filled expenses and the large allowance.
             x.BusinessIncome.Turnover = 100;
             x.BusinessAllowance.CapAllOther = 50000;
         }},
        {"a business whose full details are not required",
         [](TDocBuilder& b) {
             Taxpayer(b);
             SmallBusiness(b, "Window cleaning").BusinessDetails.FullDetailsNotRequired = 1;
         }},
    };
}

std::vector<TFixture> SA103LFixtures() {
    return {
        {"a Lloyd's member with personal funds and a profit",
         [](TDocBuilder& b) {
             Taxpayer(b);
             b.With([](TTaxDocument& d) {
                 TLLoyds& l = d.Income.Lloyds;
                 // The whole Lloyd's block is filled before the syndicate profit is raised, or the
                 // fill would put a small amount back in its place.
                 FillFields(l, 10);
                 l.LloydsOtherReceipts.AggregateSyndicateProfits = 90000;
             });
         }},
        {"a Lloyd's member bearing Class 4 on syndicate profits alone",
         [](TDocBuilder& b) {
             Taxpayer(b);
             b.With([](TTaxDocument& d) { d.Income.Lloyds.LloydsOtherReceipts.AggregateSyndicateProfits = 20000; });
         }},
        {"a Lloyd's member with a loss",
         [](TDocBuilder& b) {
             Taxpayer(b);
             b.With([](TTaxDocument& d) {
                 TLLoyds& l = d.Income.Lloyds;
                 // Outgoings count up from 1,000 and deductions from 10, while the only receipt is
                 // 100, so the result is a loss.
                 FillFields(l.LloydsOutgoings, 1000);
                 FillFields(l.LloydsDeductions, 10);
                 l.LloydsOtherReceipts.StopLossRecoveries = 100;
             });
         }},
    };
}

std::vector<TFixture> SA104Fixtures() {
    return {
        {"a trading partnership",
         [](TDocBuilder& b) {
             Taxpayer(b);
             ShortPartnership(b, "Smith and Jones", 30000);
         }},
        {"a trading partnership making a loss",
         [](TDocBuilder& b) {
             Taxpayer(b);
             // The profit is 0 so that the partnership does not show a profit and an allowable
             // loss together.
             TIndPartner& p = ShortPartnership(b, "Smith and Jones", 0);
             p.AllowableLoss = 4000;
         }},
    };
}

std::vector<TFixture> SA104FFixtures() {
    return {
        {"a partnership with income of every kind",
         [](TDocBuilder& b) {
             Taxpayer(b);
             FullPartnership(b, "Smith and Jones", 30000);
         }},
        {"a partnership with losses of every kind",
         [](TDocBuilder& b) {
             Taxpayer(b);
             TIndPartner& p = FullPartnership(b, "Smith and Jones", 0);
             p.AllowableLoss = 4000;
             // FullPartnership leaves filled amounts in the allocated profits. Each is zeroed as
             // its loss is set, and the four losses differ so that they can be told apart on the
             // page.
             p.AllocatedProfit = 0;
             p.AllocatedLoss = 3000;
             p.PIOUFIAllocatedProfit = 0;
             p.PIOUFIAllocatedLoss = 2000;
             p.PIUTOtherUKAllocatedIncome = 0;
             p.PIUTOtherUKAllocatedLoss = 1500;
         }},
    };
}

}  // namespace pagetest
