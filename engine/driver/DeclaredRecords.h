// Which records of the return are declared. The engine taxes, and credits
// the tax of, every job, business and partnership page in its list, and the
// minister's page, whether or not it was given a name; so each record with
// a name, or with any figure the engine takes from it, is declared: its
// pages are needed, printed and filed, and the SA100's questions answer to
// it. A record declared without a name cannot be filed as it is: the review
// and filing lists say so, so that it is named first.
//
// An item of income from abroad, a claim of relief on foreign income entered
// elsewhere and an overseas property are filed under their country: the
// engine taxes such an item whatever its country, but gives foreign tax
// credit relief only on one that names it. A disposal of the capital gains
// pages is filed under its description, a share scheme event under its
// company. A pension is listed on the pages and in the filed body only when
// it has its payer's name or a figure.
#pragma once

#include <string>
#include <vector>

class TCGTAsset;
class TCurrentPension;
class TForeignCountryItem;
class TForeignOtherIncomePension;
class TForeignProperty;
class TForeignRemittanceDividend;
class TForeignTaxCredit;
class TJob;
class TBusiness;
class TIndPartner;
class TMinistersOfReligion;
class TShareSchemeEvent;
class TShareSchemes;
class TTaxDocument;

namespace engine {

// Its name, or any amount the engine reads from it, is not empty or 0.
bool Declared(const TJob& Job);
bool Declared(const TBusiness& Business);
bool Declared(const TIndPartner& Page);
// The minister's page: its appointment or church, or any amount.
bool Declared(const TMinistersOfReligion& Minister);
// A foreign item: its country, or any amount of it (a pension's UK tax
// too); a property: its name or country, or any amount of it.
bool Declared(const TForeignCountryItem& Item);
bool Declared(const TForeignOtherIncomePension& Item);
bool Declared(const TForeignRemittanceDividend& Item);
bool Declared(const TForeignTaxCredit& Item);
bool Declared(const TForeignProperty& Property);
// A disposal: its description, or its gain or loss, its proceeds or the
// clogged loss it uses.
bool Declared(const TCGTAsset& Disposal);
// A share scheme event: its company, or an amount of it the engine takes
// (the taxable amount of the group its state opens, the amount entered
// elsewhere, the tax already paid).
bool Declared(const TShareSchemeEvent& Event);

// A pension: its payer's name, or any amount the engine takes from it.
bool Declared(const TCurrentPension& Pension);
// The pensions declared, in list order.
std::vector<const TCurrentPension*> DeclaredPensions(const TTaxDocument& D);

// How many records of each list are declared.
int DeclaredJobs(const TTaxDocument& D);
int DeclaredBusinesses(const TTaxDocument& D);
int DeclaredPartnerships(const TTaxDocument& D);
int DeclaredShareEvents(const TShareSchemes& Schemes);

// A record declared by its figures alone, with no name to file it under.
bool DeclaredWithoutName(const TJob& Job);
bool DeclaredWithoutName(const TBusiness& Business);
bool DeclaredWithoutName(const TIndPartner& Page);
bool DeclaredWithoutName(const TMinistersOfReligion& Minister);
// A foreign item or property with an amount but no country.
bool DeclaredWithoutName(const TForeignCountryItem& Item);
bool DeclaredWithoutName(const TForeignOtherIncomePension& Item);
bool DeclaredWithoutName(const TForeignRemittanceDividend& Item);
bool DeclaredWithoutName(const TForeignTaxCredit& Item);
bool DeclaredWithoutName(const TForeignProperty& Property);
bool DeclaredWithoutName(const TCGTAsset& Disposal);
bool DeclaredWithoutName(const TShareSchemeEvent& Event);
// Any record of the return so declared.
bool AnyDeclaredWithoutName(const TTaxDocument& D);

}  // namespace engine
