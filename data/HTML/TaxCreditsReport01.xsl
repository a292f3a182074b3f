<?xml version="1.0" encoding="UTF-8"?>
<!-- Page 1 of the tax credit review: which credits the return meets the
     conditions for, and how the children's tax credit is worked out.
     Reads the report the review screen builds (element TaxCreditsReport);
     amounts arrive formatted, a zero as a no-break space. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="yes"/>

<xsl:template name="row">
  <xsl:param name="label"/>
  <xsl:param name="value"/>
  <xsl:param name="strong" select="false()"/>
  <tr>
    <td width="75%">
      <xsl:choose>
        <xsl:when test="$strong"><b><xsl:value-of select="$label"/></b></xsl:when>
        <xsl:otherwise><xsl:value-of select="$label"/></xsl:otherwise>
      </xsl:choose>
    </td>
    <td width="25%" align="right">
      <xsl:choose>
        <xsl:when test="$strong"><b><xsl:value-of select="$value"/></b></xsl:when>
        <xsl:otherwise><xsl:value-of select="$value"/></xsl:otherwise>
      </xsl:choose>
    </td>
  </tr>
</xsl:template>

<xsl:template match="/">
  <xsl:apply-templates select="TaxCreditsReport"/>
</xsl:template>

<xsl:template match="TaxCreditsReport">
<html>
<head><title>Tax credit review</title></head>
<body bgcolor="#FFFFFF" text="#800080" link="#008080" vlink="#008000">
<table width="100%" cellspacing="0" cellpadding="6" background="sectionbar.jpg" bgcolor="#800080">
<tr><td><font color="#FFFFFF" size="+1"><b>Tax credit review</b></font></td>
<td align="right"><font color="#FFFFFF">Page 1 of 2</font></td></tr>
</table>
<p>Prepared for <b><xsl:value-of select="UserName"/></b> on <xsl:value-of select="DateOfReport"/>.</p>
<p><b><xsl:value-of select="Eligibility"/></b></p>

<h3>Children's tax credit</h3>
<xsl:for-each select="ChildrensTaxCredit">
<table width="100%" cellspacing="0" cellpadding="3" border="0">
  <xsl:call-template name="row">
    <xsl:with-param name="label">Date of birth of the child you claim for</xsl:with-param>
    <xsl:with-param name="value" select="DateOfBirthOfEligibleChild"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Credit you claim (it reduces your tax by 10% of this amount)</xsl:with-param>
    <xsl:with-param name="value" select="AmountOfCreditClaimed"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Your income taxed at the higher rate</xsl:with-param>
    <xsl:with-param name="value" select="TwoThirdsOfIncomeLiableToHigherRateTax"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Less £2 of credit for every whole £3 of that income</xsl:with-param>
    <xsl:with-param name="value" select="LessTwoThirdsOfIncomeLiableToHigherRateTax"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Children's tax credit due to you (your tax is reduced by 10% of it)</xsl:with-param>
    <xsl:with-param name="value" select="TaxCreditPayable"/>
    <xsl:with-param name="strong" select="true()"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Credit your tax is too small to use (you can pass it to your partner)</xsl:with-param>
    <xsl:with-param name="value" select="UnusedTaxCredit"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Unused credit your partner passes to you</xsl:with-param>
    <xsl:with-param name="value" select="SurplusTransferredFromPartner"/>
  </xsl:call-template>
</table>
</xsl:for-each>
<p>To change your answers, go to the <a href="IDD_TAX_CREDITS_CHILDRENS.html">Children's tax credit</a> screen.</p>

<h3>Working families' and disabled person's tax credits</h3>
<p>These credits are paid by the week. The working sheet shows, for each credit side by side, the amounts that
make up the most you could get, the reduction for your income and the credit you might be paid:
<a href="wftc2.htm">see how they are worked out (page 2)</a>.</p>
<p>To change your answers, go to the <a href="IDD_TAX_CREDITS_OTHER.html">Other tax credits</a> screen.</p>
<p><font size="-1">The figures are worked out from the return as it was when you opened this review. Press F1 for the
conditions of each credit.</font></p>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
