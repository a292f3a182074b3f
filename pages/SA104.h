// The partnership pages: the short pages SA104 (two per partnership with
// trading income only) and the full pages SA104F (four per partnership with
// savings, property, foreign or other income too). Each form lists only
// the partnerships of its own kind; both share page 1, numbered apart.
#pragma once

#include "pages/ItemPages.h"

class TIndPartner;

class TPartnershipPages : public TItemPages {
public:
    // Full: the form of the full pages.
    TPartnershipPages(TTaxDocument& Document, engine::TBrenmor& Engine, bool Full);

    // Each fill first empties every box of its page; with no partnership of
    // the form's kind the page stays empty.
    void FillPage(int Number, TPageValues& V) override;

    // The partnership shown; nullptr when the form has none.
    const TIndPartner* Partnership() const;
    // Its additional information, led by a line saying there are several
    // partnerships when there are (the model is not changed).
    std::string AdditionalInformation(const TIndPartner& P) const;

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;
    // Page 1, the same boxes on both forms in a different order.
    void FillPage1(const TIndPartner& P, TPageValues& V);
    virtual void FillPage2(const TIndPartner& P, TPageValues& V) = 0;
    virtual void FillPage3(const TIndPartner&, TPageValues&) {}
    virtual void FillPage4(const TIndPartner&, TPageValues&) {}

private:
    const bool FFull;
};

class TSA104Pages : public TPartnershipPages {
public:
    TSA104Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

protected:
    void FillPage2(const TIndPartner& P, TPageValues& V) override;
};

class TSA104FPages : public TPartnershipPages {
public:
    TSA104FPages(TTaxDocument& Document, engine::TBrenmor& Engine);

protected:
    void FillPage2(const TIndPartner& P, TPageValues& V) override;
    void FillPage3(const TIndPartner& P, TPageValues& V) override;
    void FillPage4(const TIndPartner& P, TPageValues& V) override;
};
