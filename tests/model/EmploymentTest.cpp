/*
 * Tests the employment section: reading back what was written at several versions, golden files,
 * the rule for which jobs count, the export text of a job and two-digit years. The fill helpers
 * produce jobs that can survive a round trip, and ExpectRoundTripOf compares the result as a field
 * dump and as text. The later tests set just the fields they look at and search the exported text
 * or XML for the expected pieces.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/Employment.h"

using namespace harness;

namespace {

// Every field distinct, except the two benefits that a read always drops.
void FillJob(TJob& j, int& seed) {
    FillBlock(j, seed);
    j.FringeBenefits.OtherFringeBenefit.MobileTelephones = 0;
    j.FringeBenefits.OtherFringeBenefit.MileageAllowance = 0;
}

void FillEmployment(TEmployment& e, int& seed) {
    FillBlock(e, seed);
    for (const auto& job : e.JobList) {
        job->FringeBenefits.OtherFringeBenefit.MobileTelephones = 0;
        job->FringeBenefits.OtherFringeBenefit.MileageAllowance = 0;
    }
}

// Takes an object that is already filled, because jobs need two benefits zeroed first. The
// end-of-text check catches lines the reader left over, the dump compares the fields, and the
// second writing must give the same text again.
template <class T>
void ExpectRoundTripOf(T& filled, double version) {
    const std::string text = WriteBlock(filled);
    T back;
    TTextReader r(text);
    back.ReadText(r, version);
    EXPECT_TRUE(r.Eof()) << "the reader did not consume every line written";
    EXPECT_EQ(DumpText(DumpBlock(back)), DumpText(DumpBlock(filled)));
    EXPECT_EQ(WriteBlock(back), text);
}

}  // namespace

// No line of the section is gated at 8: a version-7 file reads every job's
// student loan deductions and the ministers of religion block.
TEST(Employment, RoundTripOfEveryFieldAtVersions7And8) {
    for (double version : {7.0, 8.0}) {
        int seed = 1;
        TJob job;
        FillJob(job, seed);
        ExpectRoundTripOf(job, version);
        TEmployment e;
        FillEmployment(e, seed);
        ASSERT_EQ(e.JobList.Count(), 2);
        ExpectRoundTripOf(e, version);
    }
    TJobList list;
    int seed = 1;
    FillList(list, seed);
    TJobList back;
    TTextReader r(WriteList(list));
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Current(), back[0]);
}

// Below version 7 (only callers other than the document read such blocks)
// the student loan line and the ministers' block are not read.
TEST(Employment, LinesGatedAt7) {
    TEmployment filled;
    int seed = 1;
    FillEmployment(filled, seed);
    TTextWriter w;
    // Writing and reading must use the same version, since a line that only one side knows about
    // would shift the lines after it.
    filled.WriteTextAsVersion(w, 6);
    TEmployment back;
    TTextReader r(w.Text());
    back.ReadText(r, 6.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.JobList[0]->StudentLoanDeductions, 0);
    EXPECT_EQ(back.JobList[1]->StudentLoanDeductions, 0);
    // The second job follows the first in the text, so its value arrives intact only if the reader
    // kept in step past the line missing from the first job.
    EXPECT_EQ(back.JobList[1]->JobTaxDeducted, filled.JobList[1]->JobTaxDeducted);
    TMinistersOfReligion fresh;
    EXPECT_EQ(DumpText(DumpBlock(back.MinistersOfReligion)), DumpText(DumpBlock(fresh)));
    EXPECT_EQ(back.Shareschemes.AdditionalInformation, filled.Shareschemes.AdditionalInformation);
}

TEST(Employment, GoldenExportAndXml) {
    TEmployment e;
    TJob* job = e.JobList[0];
    int seed = 1;
    FillJob(*job, seed);
    job->JobEmployer = "Widgets & Co";
    job->JobAddress = {"1 High Street", "Anytown", "Shire"};
    job->JobDirector = 1;
    job->JobCloseCompany = 1;
    job->JobGrossIncome = 12345678.91;
    TJob* noEmployer = e.JobList.AddNew();   // written and rendered, not exported
    noEmployer->JobGrossIncome = 99;
    TJob* second = e.JobList.AddNew();
    second->JobEmployer = "Second employer";
    second->JobAddress = {"Only line"};
    e.Shareschemes.ApprovedTaxableEventList[0]->Company = "Widgets & Co";
    ExpectGolden(ExportBlock(e), "model/employment.export.txt");
    ExpectGolden(XmlOf(e), "model/employment.xml");
}

TEST(Employment, NewSectionHasOneEmptyJob) {
    TEmployment e;
    EXPECT_FALSE(e.HasJobs());
    const std::string text = ExportBlock(e);
    // The 42 characters are the title and its underline, 18 each, plus three line ends of two
    // characters.
    EXPECT_EQ(text.substr(0, 42), "EMPLOYMENT DETAILS\r\n------------------\r\n\r\n");
    EXPECT_FALSE(Has(text, "JOB DETAILS"));
    EXPECT_TRUE(Has(text, "SHARE SCHEMES DETAILS"));
    EXPECT_EQ(WriteBlock(e).substr(0, 24), "[Employment]\r\n1\r\n[Job]\r\n");
    const std::string xml = XmlOf(e);
    EXPECT_TRUE(Has(xml, "<NumberOfJobs>1</NumberOfJobs>"));
    // The first and last match are at the same place, so there is no second job element.
    EXPECT_EQ(xml.find("<Job>"), xml.rfind("<Job>"));
}

TEST(Employment, HasJobsLooksAtTheEmployerNames) {
    struct Case {
        std::vector<const char*> employers;
        bool hasJobs;
    } cases[] = {{{""}, false}, {{"", ""}, false}, {{"", "B"}, true}, {{"A"}, true}, {{"A", ""}, true}};
    for (const Case& c : cases) {
        TEmployment e;
        // Without this the starting job would be counted along with the jobs of the case.
        e.JobList.Clear();
        for (const char* name : c.employers) {
            TJob* j = e.JobList.AddNew();
            j->JobEmployer = name;
            j->JobGrossIncome = 10;
        }
        EXPECT_EQ(e.HasJobs(), c.hasJobs) << c.employers.size();
        // Every job is rendered, named or not; only named ones are exported.
        const std::string xml = XmlOf(e);
        EXPECT_TRUE(Has(xml, "<NumberOfJobs>" + std::to_string(c.employers.size()) + "</NumberOfJobs>"));
        size_t jobs = 0;
        for (size_t p = xml.find("<Job>"); p != std::string::npos; p = xml.find("<Job>", p + 1)) ++jobs;
        EXPECT_EQ(jobs, c.employers.size());
        size_t exported = 0;
        const std::string text = ExportBlock(e);
        for (size_t p = text.find("JOB DETAILS"); p != std::string::npos; p = text.find("JOB DETAILS", p + 1)) ++exported;
        size_t named = 0;
        // Adds 1 for a name that is not empty. For the names "" and "B", two jobs are rendered but
        // one is exported.
        for (const char* name : c.employers) named += *name != 0;
        EXPECT_EQ(exported, named);
    }
    TEmployment none;
    none.JobList.Clear();
    EXPECT_FALSE(none.HasJobs());
}

// Without an address the whole line is left out, label included, whereas an empty postcode still
// gets its line. Address lines after the first are indented and carry no label.
TEST(Employment, JobExportAddressAndShortLines) {
    struct Case {
        TStringList address;
        const char* expected;
    } cases[] = {
        {{}, "Employer       : E\r\nPostcode       : \r\n"},
        {{"One"}, "Employer       : E\r\nAddress        : One\r\nPostcode       : \r\n"},
        {{"One", "Two", "Three"},
         "Employer       : E\r\nAddress        : One\r\n               Two\r\n               Three\r\nPostcode       : \r\n"},
    };
    for (const Case& c : cases) {
        TJob j;
        j.JobEmployer = "E";
        j.JobAddress = c.address;
        EXPECT_TRUE(Has(ExportBlock(j), c.expected)) << c.address.size();
    }
    // Label and value are cut to 255 characters together.
    TJob j;
    j.JobEmployer = std::string(255, 'e');
    j.JobPAYERef = std::string(255, 'p');
    const std::string text = ExportBlock(j);
    // The label with its colon and space takes 17 characters, which leaves 255 - 17 = 238 for the
    // value.
    EXPECT_TRUE(Has(text, "Employer       : " + std::string(238, 'e') + "\r\n"));
    EXPECT_TRUE(Has(text, "PAYE Ref       : " + std::string(238, 'p') + "\r\n"));
    // An empty additional information memo gives no block.
    EXPECT_FALSE(Has(text, "Additional information"));
    // A memo holding one empty line is not an empty memo, so the heading and its underline are
    // printed.
    j.JobAddInfo = {""};
    EXPECT_TRUE(Has(ExportBlock(j), "\r\nAdditional information\r\n----------------------\r\n\r\n\r\n"));
}

// The two dates sit on either side of the pivot: 19 is below it and becomes 2019, while 20 is not
// and becomes 1920. The capital gains dates use a different pivot, so the same short year can give
// another century there.
TEST(Employment, JobDatesTakeTwoDigitYearsAtPivot20) {
    TJob j;
    j.JobDateStarted = "06/04/19";
    j.JobDateFinished = "05/04/20";
    TJob back;
    TTextReader r(WriteBlock(j));
    back.ReadText(r, 8.0);
    EXPECT_EQ(back.JobDateStarted, "06/04/2019");
    EXPECT_EQ(back.JobDateFinished, "05/04/1920");
}
