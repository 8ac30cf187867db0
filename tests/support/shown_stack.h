#pragma once

#include "widgets/page_stack.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

// A page stack of 800 x 600 on the screen, over a root page holding one text field
// ("root_field"), as the game screen's name fields lie under its dialogs. Wait for it to be
// exposed before use.
struct ShownStack {
    std::unique_ptr<PageStack> stack;
    QLineEdit* rootField = nullptr;
};

inline ShownStack showStack() {
    ShownStack shown{std::make_unique<PageStack>()};
    auto* root = new QWidget;
    auto* rootLayout = new QVBoxLayout(root);
    shown.rootField = new QLineEdit(root);
    shown.rootField->setObjectName(QStringLiteral("root_field"));
    rootLayout->addWidget(shown.rootField);
    shown.stack->setRoot(root);
    shown.stack->resize(800, 600);
    shown.stack->show();
    return shown;
}
