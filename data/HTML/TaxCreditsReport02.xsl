<?xml version="1.0" encoding="UTF-8"?>
<!-- Page 2 of the tax credit review: the working sheet of the working
     families' tax credit (WFTC) and the disabled person's tax credit (DPTC),
     side by side, in weekly amounts. Reads the report the review screen
     builds (element TaxCreditsReport); amounts arrive formatted, a zero as a
     no-break space, and a column that does not apply as an empty element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="yes"/>

<xsl:template name="row">
  <xsl:param name="label"/>
  <xsl:param name="wftc"/>
  <xsl:param name="dptc"/>
  <xsl:param name="strong" select="false()"/>
  <tr>
    <td width="56%">
      <xsl:choose>
        <xsl:when test="$strong"><b><xsl:value-of select="$label"/></b></xsl:when>
        <xsl:otherwise><xsl:value-of select="$label"/></xsl:otherwise>
      </xsl:choose>
    </td>
    <td width="22%" align="right">
      <xsl:choose>
        <xsl:when test="$strong"><b><xsl:value-of select="$wftc"/></b></xsl:when>
        <xsl:otherwise><xsl:value-of select="$wftc"/></xsl:otherwise>
      </xsl:choose>
    </td>
    <td width="22%" align="right">
      <xsl:choose>
        <xsl:when test="$strong"><b><xsl:value-of select="$dptc"/></b></xsl:when>
        <xsl:otherwise><xsl:value-of select="$dptc"/></xsl:otherwise>
      </xsl:choose>
    </td>
  </tr>
</xsl:template>

<xsl:template match="/">
  <xsl:apply-templates select="TaxCreditsReport"/>
</xsl:template>

<xsl:template match="TaxCreditsReport">
<html>
<head><title>Tax credit review: working sheet</title></head>
<body bgcolor="#FFFFFF" text="#800080" link="#008080" vlink="#008000">
<table width="100%" cellspacing="0" cellpadding="6" background="sectionbar.jpg" bgcolor="#800080">
<tr><td><font color="#FFFFFF" size="+1"><b>Working families' and disabled person's tax credits</b></font></td>
<td align="right"><font color="#FFFFFF">Page 2 of 2</font></td></tr>
</table>
<p>Prepared for <b><xsl:value-of select="UserName"/></b> on <xsl:value-of select="DateOfReport"/>.</p>
<p><xsl:value-of select="Eligibility"/></p>

<xsl:for-each select="OtherTaxCredits">
<table width="100%" cellspacing="0" cellpadding="3" border="0">
  <tr bgcolor="#F0E0F0">
    <td width="56%"><b>Each week</b></td>
    <td width="22%" align="right"><b>Working families' tax credit</b></td>
    <td width="22%" align="right"><b>Disabled person's tax credit</b></td>
  </tr>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Basic credit</xsl:with-param>
    <xsl:with-param name="wftc" select="BasicTaxCredit/WFTC"/>
    <xsl:with-param name="dptc" select="BasicTaxCredit/DPTC"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Credit for working 30 hours or more a week</xsl:with-param>
    <xsl:with-param name="wftc" select="ThirtyHoursCredit/WFTC"/>
    <xsl:with-param name="dptc" select="ThirtyHoursCredit/DPTC"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Enhanced disability credits</xsl:with-param>
    <xsl:with-param name="wftc" select="EnhancedDisabilityCredits/WFTC"/>
    <xsl:with-param name="dptc" select="EnhancedDisabilityCredits/DPTC"/>
  </xsl:call-template>
  <xsl:for-each select="ChildTaxCredit">
    <xsl:call-template name="row">
      <xsl:with-param name="label" select="concat('Credit for a child', Age)"/>
      <xsl:with-param name="wftc" select="WFTC"/>
      <xsl:with-param name="dptc" select="DPTC"/>
    </xsl:call-template>
  </xsl:for-each>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Disabled child credits</xsl:with-param>
    <xsl:with-param name="wftc" select="DisabledChildCredits/WFTC"/>
    <xsl:with-param name="dptc" select="DisabledChildCredits/DPTC"/>
  </xsl:call-template>
  <!-- The costs are named only when there are some (a zero arrives as a no-break space). -->
  <xsl:variable name="costs" select="normalize-space(translate(ChildCareCredit/SeventyPerCentOf, '&#160;', ' '))"/>
  <xsl:call-template name="row">
    <xsl:with-param name="label">
      <xsl:text>Child care credit: 70% of your eligible child care costs</xsl:text>
      <xsl:if test="$costs != ''"><xsl:value-of select="concat(' of ', $costs)"/></xsl:if>
    </xsl:with-param>
    <xsl:with-param name="wftc" select="ChildCareCredit/WFTC"/>
    <xsl:with-param name="dptc" select="ChildCareCredit/DPTC"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">The most you could get</xsl:with-param>
    <xsl:with-param name="wftc" select="Total/WFTC"/>
    <xsl:with-param name="dptc" select="Total/DPTC"/>
    <xsl:with-param name="strong" select="true()"/>
  </xsl:call-template>
  <tr><td colspan="3">&#160;</td></tr>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Your net weekly income</xsl:with-param>
    <xsl:with-param name="wftc" select="NetWeeklyIncome"/>
    <xsl:with-param name="dptc" select="''"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Income above which the credit is reduced</xsl:with-param>
    <xsl:with-param name="wftc" select="Less55PerCentOfIncomeInExcessOf/WFTCExcess"/>
    <xsl:with-param name="dptc" select="Less55PerCentOfIncomeInExcessOf/DPTCExcess"/>
  </xsl:call-template>
  <xsl:call-template name="row">
    <xsl:with-param name="label">Less 55% of your income above that amount</xsl:with-param>
    <xsl:with-param name="wftc" select="Less55PerCentOfIncomeInExcessOf/WFTC"/>
    <xsl:with-param name="dptc" select="Less55PerCentOfIncomeInExcessOf/DPTC"/>
  </xsl:call-template>
  <tr bgcolor="#F0E0F0">
    <td width="56%"><b>Tax credit you might be paid each week</b></td>
    <td width="22%" align="right"><b><xsl:value-of select="TaxCreditPayable/WFTC"/></b></td>
    <td width="22%" align="right"><b><xsl:value-of select="TaxCreditPayable/DPTC"/></b></td>
  </tr>
</table>
</xsl:for-each>
<p>A column left empty does not apply to you: you do not meet the conditions for that credit.
You can be paid only one of the two credits.</p>
<p>To change your answers, go to the <a href="IDD_TAX_CREDITS_OTHER.html">Other tax credits</a> screen.
<a href="wftc1.htm">Back to page 1</a>.</p>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
