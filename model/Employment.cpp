/*
 * Names the fields of a job and of the employment section for visitors, and writes both as text.
 * The section passes its visitor the job list and two further blocks, and each job passes on four
 * nested blocks of its own. Export follows the same nesting, every level writing to the one
 * TTextWriter it is given. Clearing the section resets only its header, so jobs already in the
 * list stay.
 */
#include "model/Employment.h"

#include "model/ExportWriter.h"

// ------------------------------------------------------------------------- TJob

void TJob::Clear() {
    ClearFields();
    Header = "[Job]";
}

void TJob::DescribeFields(TFieldVisitor& f) {
    f.Int("JobID", JobID);
    f.Short("JobEmployer", JobEmployer);
    f.Memo("JobAddress", JobAddress);
    f.Short("JobPAYERef", JobPAYERef);
    f.Date("JobDateStarted", JobDateStarted, 20);
    f.Date("JobDateFinished", JobDateFinished, 20);
    f.Int("JobDirector", JobDirector);
    f.Int("JobCloseCompany", JobCloseCompany);
    f.Real("JobTips", JobTips);
    f.Real("JobShareSchemes", JobShareSchemes);
    f.Real("JobGrossIncome", JobGrossIncome);
    f.Real("JobPayrollGiving", JobPayrollGiving);
    f.Real("JobPensionConts", JobPensionConts);
    f.Real("JobOtherPayments", JobOtherPayments);
    f.Real("JobTaxDeducted", JobTaxDeducted);
    f.Short("JobPostCode", JobPostCode);
    f.Memo("JobAddInfo", JobAddInfo);
    f.Object(Expenses);
    f.Object(FringeBenefits);
    f.Object(LumpSum);
    f.Object(WorkAbroad);
    // Described after the nested blocks, not beside the other amounts, and marked Since(7); the
    // export places it with the amounts instead.
    f.Real("StudentLoanDeductions", StudentLoanDeductions, Since(7));
}

void TJob::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("JOB DETAILS", 11, '-');
    w.ShortLine("Employer       : " + JobEmployer);
    // Continuation lines stand two to the left of the values.
    w.Lines("Address        : ", JobAddress, 15);
    w.ShortLine("Postcode       : " + JobPostCode);
    w.ShortLine("PAYE Ref       : " + JobPAYERef);
    w.ShortLine("Date started   : " + JobDateStarted);
    w.ShortLine("Date finished  : " + JobDateFinished);
    w.Blank();
    if (JobDirector == 1) w.Line("I was a director of this company");
    if (JobCloseCompany == 1) w.Line("This is a close company");
    w.Blank();
    w.Amount("Tips            : ", JobTips);
    w.Amount("Share schemes   : ", JobShareSchemes);
    w.Amount("Gross income    : ", JobGrossIncome);
    w.Amount("Payroll giving  : ", JobPayrollGiving);
    w.Amount("Pension conts.  : ", JobPensionConts);
    w.Amount("Other payments  : ", JobOtherPayments);
    w.Amount("Tax deducted    : ", JobTaxDeducted);
    w.Amount("Student Loan Deductions : ", StudentLoanDeductions);
    w.Blank();
    // The nested blocks write to the same F, so the position of these calls decides where their
    // text stands: after the job's amounts and before its additional information.
    Expenses.ExportText(F);
    FringeBenefits.ExportText(F);
    LumpSum.ExportText(F);
    WorkAbroad.ExportText(F);
    w.Blank();
    w.MemoBlock("Additional information", 22, JobAddInfo);
    w.Blank();
}

// ------------------------------------------------------------------ TEmployment

void TEmployment::Clear() { Header = "[Employment]"; }

void TEmployment::DescribeFields(TFieldVisitor& f) {
    f.List(JobList);
    f.Object(Shareschemes);
    // The Since(7) mark applies to visitors only; ExportText calls this block's export without any
    // version test.
    f.Object(MinistersOfReligion, Since(7));
}

void TEmployment::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("EMPLOYMENT DETAILS", 18, '-');
    w.Blank();
    // A job without an employer name is left out with all its figures: one with a JobGrossIncome
    // of 5000 and an empty JobEmployer adds nothing to the text. The two blocks after the loop are
    // called even when no job is written.
    for (const auto& job : JobList)
        if (!job->JobEmployer.empty()) job->ExportText(F);
    Shareschemes.ExportText(F);
    MinistersOfReligion.ExportText(F);
}

// Applies the same test as the export loop, so false means that no job details would be written.
// It is not a test for an empty list: a single job with no employer name also gives false. Change
// both tests together.
bool TEmployment::HasJobs() const {
    for (const auto& job : JobList)
        if (!job->JobEmployer.empty()) return true;
    return false;
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TJob>;
