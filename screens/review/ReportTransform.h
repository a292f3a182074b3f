// The tax credit review's transformation (TransformReport) lives in a module
// of its own, libbm2002_xslt.so beside the program, linked with libxml2 and
// libxslt: TransformReport loads it on first use, so that a start-up that
// shows no review does not load the two libraries.
#pragma once

#include <string>

#include "screens/review/TaxCreditReport.h"

inline constexpr const char* kReportTransformModule = "libbm2002_xslt.so";
inline constexpr const char* kReportTransformEntry = "BmTransformReport";

// The module's entry point: TransformReport's work, into Page.
using TTransformReport = void(const std::string& Xml, const std::string& SheetPath, taxcredits::TReportPage& Page);
