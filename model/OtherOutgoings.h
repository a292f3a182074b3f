// The other outgoings of question 15: charitable covenants, Gift Aid,
// vocational training, venture capital trusts and the single reliefs.
// The last part of the outgoings section.
#pragma once

#include "model/ModelBase.h"

class TOutCovenant : public TBlock {
public:
    int ID = 0;          // stored and rendered; nothing sets it
    std::string Name;    // the charity
    double NetAmount = 0;

    TOutCovenant() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// One row of the Gift Aid calculator.
class TOutGiftAidDonation : public TBlock {
public:
    int ID = 0;
    std::string Name;    // the charity
    double NetAmount = 0;   // amount actually paid
    int OneOffPayment = 0;  // 1: a one-off payment (from version 8)

    TOutGiftAidDonation() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TOutTraining : public TBlock {
public:
    int ID = 0;
    std::string Name;    // the organisation
    double Amount = 0;

    TOutTraining() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// A venture capital trust subscription. Its header is the vocational
// training one ("[Vocational Training]"): files hold it so, and the element
// is named from it.
class TOutVentureCapitalTrust : public TBlock {
public:
    int ID = 0;
    std::string Name;        // the trust
    std::string DateIssued;  // date of issue of the shares
    double Amount = 0;

    TOutVentureCapitalTrust() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TOutCovenant>;
class TOutCovenantList : public TItemList<TOutCovenant> {
public:
    TOutCovenantList() : TItemList("CovenantList", "NumberOfCovenants") {}
};

extern template class TItemList<TOutGiftAidDonation>;
class TOutGiftAidDonationList : public TItemList<TOutGiftAidDonation> {
public:
    TOutGiftAidDonationList() : TItemList("GiftAidDonationList", "NumberOfGiftAidDonations") {}
};

extern template class TItemList<TOutTraining>;
class TOutTrainingList : public TItemList<TOutTraining> {
public:
    TOutTrainingList() : TItemList("TrainingList", "NumberOfTrainings") {}
};

extern template class TItemList<TOutVentureCapitalTrust>;
class TOutVentureCapitalTrustList : public TItemList<TOutVentureCapitalTrust> {
public:
    TOutVentureCapitalTrustList() : TItemList("VentureCapitalTrustList", "NumberOfVentureCapitalTrusts") {}
};

class TOutVentureCapitalTrusts : public TBlock {
public:
    int ClaimedRelief = 0;   // 1: relief is claimed
    TOutVentureCapitalTrustList VentureCapitalTrustList;

    TOutVentureCapitalTrusts() { Clear(); }
    // The header and ClaimedRelief; the list is left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TOutOther : public TBlock {
public:
    TOutCovenantList CovenantList;
    TOutGiftAidDonationList GiftAidDonationList;
    TOutTrainingList TrainingList;
    TOutVentureCapitalTrusts VentureCapitalTrusts;
    double ExpensesCeased = 0;
    double LossSecurity = 0;
    double Schemes = 0;            // trade union / friendly society death benefits
    double EnterpriseAmount = 0;
    // The totals are stored as entered; never recomputed from the lists.
    double TotalCovenants = 0;
    double TotalGiftAid = 0;
    double TotalVentureCapitalTrust = 0;
    double TotalTraining = 0;
    double GiftsOfQualifyingInvestmentsReliefClaimed = 0;   // from version 7
    double QualifyingMaintenancePayments = 0;                // from version 7
    double QualifyingAnnuityPayments = 0;                    // from version 7
    double QualifyingDistributionsOnRedemption = 0;          // from version 7
    double CompulsoryPaymentsToEmployerForDeathBenefits = 0; // from version 7
    double OneOffCharitablePaymentsIncluded = 0;             // from version 8

    TOutOther() { Clear(); }
    // The header and the fourteen amounts; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
