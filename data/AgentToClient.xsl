<?xml version="1.0" encoding="UTF-8"?>
<!--
  AgentToClient.xsl: the client's copy of a Self Assessment submission.

  The filing program hands this style sheet the submission as it would be
  sent, with every namespace declaration renamed, so the elements carry
  plain names. The copy shows who the return is for, the agent, the
  IRmark, and then every page of the return: each element holding others
  becomes a heading and each element holding a text a row of label and
  value, so that every box sent is printed without a template of its own.
  Values are printed as the return holds them: the program decodes the
  character codes of the sent texts before this sheet reads them.

  The sender details of the envelope (the user ID and the password of the
  gateway login) are never printed.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>
  <xsl:strip-space elements="*"/>

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="digits" select="'0123456789'"/>

  <xsl:template match="/">
    <html>
      <head>
        <title>Self Assessment return: copy of the data submitted</title>
      </head>
      <body>
        <h1>Self Assessment tax return 2001-02</h1>
        <p>This is a copy of the data of the tax return as it is submitted to the Inland Revenue
        by Internet. Keep it with your records.</p>
        <xsl:apply-templates select="(//IRheader)[1]"/>
        <xsl:apply-templates select="(//ChannelRouting/ID)[1]" mode="irmark"/>
        <xsl:apply-templates select="(//SA100)[1]"/>
      </body>
    </html>
  </xsl:template>

  <!-- The taxpayer and the agent. -->
  <xsl:template match="IRheader">
    <h2>Taxpayer</h2>
    <table width="100%" border="1" cellspacing="0" cellpadding="3">
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="'Name'"/>
        <xsl:with-param name="value">
          <xsl:for-each select="Principal/Contact/Name/*">
            <xsl:if test="position() &gt; 1">
              <xsl:text> </xsl:text>
            </xsl:if>
            <xsl:value-of select="normalize-space(.)"/>
          </xsl:for-each>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="'Unique taxpayer reference'"/>
        <xsl:with-param name="value" select="Keys/Key"/>
      </xsl:call-template>
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="'Period end'"/>
        <xsl:with-param name="value" select="PeriodEnd"/>
      </xsl:call-template>
      <xsl:if test="Principal/Contact/Email">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="'E-mail'"/>
          <xsl:with-param name="value" select="Principal/Contact/Email"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="Principal/Contact/Telephone/Number">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="'Telephone'"/>
          <xsl:with-param name="value" select="Principal/Contact/Telephone/Number"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="TestMessage = '1'">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="'Sent as'"/>
          <xsl:with-param name="value" select="'A test message'"/>
        </xsl:call-template>
      </xsl:if>
    </table>
    <xsl:apply-templates select="Agent"/>
  </xsl:template>

  <xsl:template match="Agent">
    <h2>Agent</h2>
    <table width="100%" border="1" cellspacing="0" cellpadding="3">
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="'Agent reference'"/>
        <xsl:with-param name="value" select="AgentID"/>
      </xsl:call-template>
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="'Address'"/>
        <xsl:with-param name="value">
          <xsl:for-each select="Address/Line | Address/PostCode">
            <xsl:if test="position() &gt; 1">
              <xsl:text>, </xsl:text>
            </xsl:if>
            <xsl:value-of select="normalize-space(.)"/>
          </xsl:for-each>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:if test="Contact/Telephone/Number">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="'Telephone'"/>
          <xsl:with-param name="value" select="Contact/Telephone/Number"/>
        </xsl:call-template>
      </xsl:if>
    </table>
  </xsl:template>

  <xsl:template match="ID" mode="irmark">
    <h2>Submission</h2>
    <table width="100%" border="1" cellspacing="0" cellpadding="3">
      <xsl:call-template name="row">
        <xsl:with-param name="label" select="'IRmark'"/>
        <xsl:with-param name="value" select="."/>
      </xsl:call-template>
    </table>
  </xsl:template>

  <!-- Every page of the return, one section each. -->
  <xsl:template match="SA100">
    <xsl:for-each select="*">
      <h2>
        <xsl:call-template name="label">
          <xsl:with-param name="name" select="local-name()"/>
        </xsl:call-template>
      </h2>
      <xsl:call-template name="group"/>
    </xsl:for-each>
  </xsl:template>

  <!-- The texts of a group as rows, then its inner groups under headings. -->
  <xsl:template name="group">
    <xsl:if test="*[not(*)]">
      <table width="100%" border="1" cellspacing="0" cellpadding="3">
        <xsl:for-each select="*[not(*)]">
          <xsl:call-template name="row">
            <xsl:with-param name="label">
              <xsl:call-template name="label">
                <xsl:with-param name="name" select="local-name()"/>
              </xsl:call-template>
            </xsl:with-param>
            <xsl:with-param name="value" select="."/>
          </xsl:call-template>
        </xsl:for-each>
      </table>
    </xsl:if>
    <xsl:for-each select="*[*]">
      <h3 style="margin-top: 12px">
        <!-- The path below the page, numbered where a name repeats: "Job 2: Benefits". -->
        <xsl:for-each select="ancestor-or-self::*[ancestor::*[parent::SA100]]">
          <xsl:if test="position() &gt; 1">
            <xsl:text>: </xsl:text>
          </xsl:if>
          <xsl:call-template name="label">
            <xsl:with-param name="name" select="local-name()"/>
          </xsl:call-template>
          <xsl:if test="count(../*[name() = name(current())]) &gt; 1">
            <xsl:text> </xsl:text>
            <xsl:value-of select="count(preceding-sibling::*[name() = name(current())]) + 1"/>
          </xsl:if>
        </xsl:for-each>
      </h3>
      <xsl:call-template name="group"/>
    </xsl:for-each>
  </xsl:template>

  <!-- Never printed: the gateway login. -->
  <xsl:template match="SenderDetails"/>
  <xsl:template match="SenderDetails" mode="irmark"/>

  <xsl:template name="row">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <tr>
      <td width="55%" bgcolor="#EEEEEE"><xsl:value-of select="$label"/></td>
      <td width="45%"><xsl:value-of select="normalize-space($value)"/></td>
    </tr>
  </xsl:template>

  <!-- An element name in words: "TaxableProfit2" gives "Taxable profit 2". -->
  <xsl:template name="label">
    <xsl:param name="name"/>
    <xsl:choose>
      <!-- Names whose capitals the rule below cannot split. -->
      <xsl:when test="$name = 'CEGyearsTotal'">CEG years total</xsl:when>
      <xsl:when test="$name = 'ClaimingRentARoomRelief'">Claiming rent-a-room relief</xsl:when>
      <xsl:when test="$name = 'Class4NICdue'">Class 4 NIC due</xsl:when>
      <xsl:when test="$name = 'DividendsandQualifyingDistributions'">Dividends and qualifying distributions</xsl:when>
      <xsl:when test="$name = 'EMIevent'">EMI event</xsl:when>
      <xsl:when test="$name = 'IclaimAllCTC'">I claim all CTC</xsl:when>
      <xsl:when test="$name = 'LossIfForeignTaxClaimedAsADeduction'">Loss if foreign tax claimed as a deduction</xsl:when>
      <xsl:when test="$name = 'PAYEreference'">PAYE reference</xsl:when>
      <xsl:when test="$name = 'ProfitIfForeignTaxClaimedAsADeduction'">Profit if foreign tax claimed as a deduction</xsl:when>
      <xsl:when test="$name = 'RentARoomExemptAmount'">Rent-a-room exempt amount</xsl:when>
      <xsl:when test="$name = 'TypeofDisposal'">Type of disposal</xsl:when>
      <xsl:when test="$name = 'DividendDistributionsFromUKunitTrustEtc'">Dividend distributions from UK unit trusts etc</xsl:when>
      <xsl:when test="$name = 'GainsOnUKlifeInsuranceNoTaxTreatedAsPaid'">Gains on UK life insurance, no tax treated as paid</xsl:when>
      <xsl:when test="$name = 'GainsOnUKlifeInsuranceTaxTreatedAsPaid'">Gains on UK life insurance, tax treated as paid</xsl:when>
      <xsl:when test="$name = 'IAuthorise'">I authorise</xsl:when>
      <xsl:when test="$name = 'IRtoCalculate'">IR to calculate</xsl:when>
      <xsl:when test="$name = 'LifeInsuranceISAs'">Life insurance ISAs</xsl:when>
      <xsl:when test="$name = 'MCAallocatedToWife'">MCA allocated to wife</xsl:when>
      <xsl:when test="$name = 'MCAman'">MCA man</xsl:when>
      <xsl:when test="$name = 'MCAtoWife'">MCA to wife</xsl:when>
      <xsl:when test="$name = 'MCAwoman'">MCA woman</xsl:when>
      <xsl:when test="$name = 'PaymentsToATradeUnion'">Payments to a trade union</xsl:when>
      <xsl:when test="$name = 'SurplusCTCtransferedToPartner'">Surplus CTC transferred to partner</xsl:when>
      <xsl:when test="$name = 'UnpaidTaxIncludedInPAYEcode'">Unpaid tax included in PAYE code</xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="substring($name, 1, 1)"/>
        <xsl:call-template name="words">
          <xsl:with-param name="rest" select="substring($name, 2)"/>
          <xsl:with-param name="previous" select="substring($name, 1, 1)"/>
          <xsl:with-param name="before" select="''"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="words">
    <xsl:param name="rest"/>
    <xsl:param name="previous"/>
    <xsl:param name="before"/>
    <xsl:if test="string-length($rest) &gt; 0">
      <xsl:variable name="c" select="substring($rest, 1, 1)"/>
      <xsl:variable name="next" select="substring($rest, 2, 1)"/>
      <xsl:variable name="isUpper" select="contains($upper, $c)"/>
      <xsl:variable name="isDigit" select="contains($digits, $c)"/>
      <xsl:variable name="prevLower" select="contains($lower, $previous)"/>
      <xsl:variable name="prevUpper" select="contains($upper, $previous)"/>
      <xsl:variable name="prevDigit" select="contains($digits, $previous)"/>
      <xsl:variable name="nextLower" select="$next != '' and contains($lower, $next)"/>
      <xsl:variable name="capitalsBefore" select="$prevUpper and $before != '' and contains($upper, $before)"/>
      <xsl:choose>
        <!-- A word starts: "aB", "1B", "UKSa" (at the S, after two capitals or
             more, so "IRto" stays whole); a number starts: "a1". -->
        <xsl:when test="$isUpper and ($prevLower or $prevDigit or ($capitalsBefore and $nextLower))">
          <xsl:text> </xsl:text>
          <xsl:choose>
            <xsl:when test="$nextLower">
              <xsl:value-of select="translate($c, $upper, $lower)"/>
            </xsl:when>
            <xsl:otherwise>
              <xsl:value-of select="$c"/>
            </xsl:otherwise>
          </xsl:choose>
        </xsl:when>
        <!-- A word after a number or after "UK", "US", "SA" or "IR":
             "3years", "UKland", "SAyears". -->
        <xsl:when test="contains($lower, $c) and ($prevDigit or
                        contains('|UK|US|SA|IR|', concat('|', $before, $previous, '|')))">
          <xsl:text> </xsl:text>
          <xsl:value-of select="$c"/>
        </xsl:when>
        <xsl:when test="$isDigit and not($prevDigit)">
          <xsl:text> </xsl:text>
          <xsl:value-of select="$c"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="$c"/>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:call-template name="words">
        <xsl:with-param name="rest" select="substring($rest, 2)"/>
        <xsl:with-param name="previous" select="$c"/>
        <xsl:with-param name="before" select="$previous"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
