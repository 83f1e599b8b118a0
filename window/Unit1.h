// The main window: the form Unit1.ui with its start-up and event handlers.
#pragma once

#include <QMainWindow>

#include "core/codepage.hpp"
#include "core/lines.hpp"
#include "ui_Unit1.h"

class TForm1 : public QMainWindow, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The texts of the status bar's second panel and of "作者".
  static const char* const kStatusContact;
  static const char* const kAuthorContact;

 private slots:
  void FormCreate();
  void Button1Click();
  void Button3Click();
  void Button2Click();
  void N17Click();
  void ComboBox3Change();
  void N13Click();
  void N16Click();
  void N15Click();
  void N5Click();
  void N18Click();
  void N19Click();
  void N20Click();
  void N22Click();
  void N21Click();

 private:
  ombrivax::CodePage page_;
  // The texts of the combination view and the data view, as the core reads
  // and writes them; the views draw them decoded, line by line.
  ombrivax::LineList memo1_lines_;
  ombrivax::LineList memo2_lines_;
};

extern TForm1* Form1;
