// The employment section of the return: the jobs, each with its employer,
// pay and tax and its own expenses, benefits, lump sums and work-abroad
// blocks; beside them the share schemes and the ministers of religion.
// The income section owns it and writes it at the start of its block.
#pragma once

#include "model/Expenses.h"
#include "model/FringeBenefits.h"
#include "model/Ministers.h"
#include "model/ModelBase.h"
#include "model/ShareSchemes.h"

class TJob : public TBlock {
public:
    int JobID = 0;                  // set only by reading
    std::string JobEmployer;        // Short; empty: no job (HasJobs, export)
    TStringList JobAddress;         // without the postcode, one line per memo line
    std::string JobPAYERef;         // Short
    std::string JobDateStarted;     // pivot 20
    std::string JobDateFinished;    // pivot 20
    int JobDirector = 0;
    int JobCloseCompany = 0;        // meaningful with JobDirector = 1
    double JobTips = 0;
    double JobShareSchemes = 0;     // file, export and XML only
    double JobGrossIncome = 0;
    double JobPayrollGiving = 0;    // file, export and XML only
    double JobPensionConts = 0;     // file, export and XML only
    double JobOtherPayments = 0;
    double JobTaxDeducted = 0;
    std::string JobPostCode;        // Short
    TStringList JobAddInfo;
    TExpenses Expenses;
    TFringeBenefits FringeBenefits;
    TLumpSums LumpSum;
    TWorkAbroad WorkAbroad;
    double StudentLoanDeductions = 0;   // from version 7

    TJob() { Clear(); }
    // Sets the header and empties the job's own fields; the four owned
    // blocks are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TJob>;
class TJobList : public TItemList<TJob> {
public:
    TJobList() : TItemList("JobList", "NumberOfJobs") {}
};

class TEmployment : public TBlock {
public:
    TJobList JobList;
    TShareSchemes Shareschemes;
    TMinistersOfReligion MinistersOfReligion;   // from version 7

    TEmployment() { Clear(); }
    // Sets the header only; the owned blocks are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The heading, every job with an employer name, the share schemes and
    // the ministers of religion.
    void ExportText(TTextWriter& F) override;

    // True when any job has an employer name. The engine asks it whether the
    // employment pages are needed.
    bool HasJobs() const;
};
