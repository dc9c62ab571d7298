#pragma once

#include <QString>

class CustomLabel;
class ErrorTranslator;

// Shows "Error x<code>. <text>" on one line and a link `linkText` below it
// whose target is `anchorPrefix` followed by the code in decimal, the anchor
// of that code on the error help page ("guard_22").
void showErrorNotice(CustomLabel* notice, const ErrorTranslator& translator, const QString& linkText,
                     const QString& anchorPrefix, int code);
