#pragma once

#include "core/file.h"
#include "ui/chooser/objectchoosedialog.h"

#include <QDialog>

class CustomLabel;
class QLineEdit;
class QPushButton;

// Absolute paths, separated by semicolons, in which * and ? may stand, typed
// or picked with the object chooser (Browse). The result, after exec()
// returned Accepted, is paths(): one entry per path.
class ObjectChooseWildcardDialog : public QDialog
{
    Q_OBJECT
public:
    ObjectChooseWildcardDialog(const ObjectChooserContext& context, QWidget* parent = nullptr);
    ~ObjectChooseWildcardDialog() override;

    const FileList& paths() const { return m_paths; }

    // Count label, error label and OK button from the current paths.
    void updateState();
    void onOkClicked();

    QLineEdit* pathField() const { return m_pathEdit; }

private slots:
    void onFilesLineEditChanged();
    void onBrowseButtonClicked();

private:
    const ObjectChooserContext m_context;
    QLineEdit* m_pathEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    CustomLabel* m_countLabel = nullptr;
    CustomLabel* m_errorLabel = nullptr;
    FileList m_paths;
};
