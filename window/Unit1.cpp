#include "window/Unit1.h"

#include <ctime>
#include <string>
#include <vector>

#include <QMenu>
#include <QScreen>

#include "window/boxes.hpp"
#include "core/catalogue.hpp"
#include "core/combination.hpp"
#include "window/form.hpp"
#include "core/matrixdata.hpp"
#include "window/platform.hpp"

TForm1* Form1 = nullptr;

using namespace ombrivax;

const char* const TForm1::kStatusContact = "ombrivax.contact@example.com";
const char* const TForm1::kAuthorContact = "ombrivax.author@example.org";

namespace {

const char* const kFormFontName = "MS Sans Serif";

// The information texts: each shown as its lines joined by a single CR.
const char* const kReferenceBooks[] = {
    "1.《固体科学中的空间群》，作者:（美）Tolvim（Parnesk），Murdane（Selbory）著；Ostrill，Lavento译，出版社：高等教育出版社，出版日期：1981年12月.",
    "2.《晶体学中的对称群》，作者:Dorrivan，Fesquin著；出版社：科学出版社，出版日期：1990年10月。",
};
const char* const kReferences[] = {
    "目前尚没有找到相关的文献，感到资料严重不足，所以数据库查询不全。",
};
const char* const kDataFileInstructions[] = {
    "对称操作矩阵查询数据文件的制作方法：",
    "1.数据文件的制作依赖于左列的两个按钮来完成。",
    "2.两个按钮分别给出所有的组合，保存该组合。自动保存文件名为a.txt",
    "3.找到已保存文件a.txt，然后在保存文件中增加矩阵信息。",
    "4.在a.txt文件中添加矩阵数据后命名为b.txt。",
    "5.a.txt文件只用作查询数据的制作，对查询没有关系。b.txt为查询必须的数据文件。。",
};
const char* const kUsageHelp[] = {
    "查询方法；",
    "1.在查询栏中(中间下方蓝色部分)选择对称轴方向。",
    "2.在查询栏中(中间下方蓝色部分)选择对称元素。",
    "3.点击“查询”按钮。",
    "4.查询结果在右侧“查询结果”部分。",
};
const char* const kNotation[] = {
    "1.对称轴方向用[100]表示，对称面用(100)表示，晶族方向用<100>表示。",
    "2.对称元素用3+(2)表示，意思是三重轴（数字3）沿着逆时针方向（+号）旋转，这样的操作进行两次(2)。",
    "3.对称元素H3+(3)中的H表示六角坐标系，Z轴垂直于XY平面，X与Y轴之间成120度。",
};
const char* const kRightsNotice[] = {
    "1.本软件的一切权利归作者所有，作者保留所有权利。",
    "2.本软件仅供学术研究使用。",
};
const char* const kVersionNotes[] = {
    "1.2017.2.28完成软件的初次测试，运行良好。",
    "2.2017.3.9完成软件的矩阵数据收集，运行良好。",
};
const char* const kPurposeNotes[] = {
    "创作意图：",
    "1.根据晶体学的知识，材料的物理性质可用张量表示，张量的对称性受到Neuman原则的约束。",
    "2.独立的参数个数需要用操作矩阵计算。同时，朗道相变理论也要用到它。",
    "3.无聊透顶的时候可以玩玩。",
};
template <std::size_t N>
QString Joined(const char* const (&lines)[N]) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list.join('\r');
}

// A memo's text from the form: each line followed by CR LF.
void AppendLines(LineList& lines, const QString& text, const CodePage& page) {
  for (const QString& line : text.split('\n')) lines.Append(ui::Encode(line, page));
}

std::vector<std::string> Entries(const QComboBox& list, const CodePage& page) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.count(); ++i) entries.push_back(ui::Encode(list.itemText(i), page));
  return entries;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), page_(CurrentCodePage()) {
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  const double dpi = shown_on ? shown_on->logicalDotsPerInchY() : 96.0;
  // The form's font as Unit1.ui names it, in place before setupUi makes the
  // controls, so that their text is laid out once, in the font it shows in.
  ui::SetFormFonts(*this, dpi, kFormFontName, ui::DesignScale::kDesignFontHeight);
  setupUi(this);

  // The catalogues are the entries of the four drop-down lists.
  QStringList directions, elements;
  for (const AxisDirection& d : AxisDirectionList) directions << d.label;
  for (const SymmetryElement& e : SymmetryElementList) elements << e.label;
  ComboBox1->SetItems(directions);
  ComboBox4->SetItems(directions);
  ComboBox2->SetItems(elements);
  ComboBox3->SetItems(elements);

  ui::BuildForm(*this, *ClientArea, dpi);
  const bool east_asian = ui::EastAsianLocale();
  ui::AssignAccessKeys(MainMenu1->actions(), east_asian);
  for (QMenu* menu : {N1, N10, N11, N12, N14}) ui::AssignAccessKeys(menu->actions(), east_asian);

  AppendLines(memo1_lines_, Memo1->property("text").toString(), page_);
  Memo1->ShowLines(memo1_lines_, page_);
  AppendLines(memo2_lines_, Memo2->property("text").toString(), page_);
  Memo2->ShowLines(memo2_lines_, page_);
  Memo3->setPlainText(Memo3->toPlainText() + '\n');

  auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { ui::Guarded([this, handler] { (this->*handler)(); }); });
  };
  on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
  on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
  on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
  on(ComboBox3, &ui::ComboBox::Changed, &TForm1::ComboBox3Change);
  on(N5, &QAction::triggered, &TForm1::N5Click);
  on(N13, &QAction::triggered, &TForm1::N13Click);
  on(N15, &QAction::triggered, &TForm1::N15Click);
  on(N16, &QAction::triggered, &TForm1::N16Click);
  on(N17, &QAction::triggered, &TForm1::N17Click);
  on(N18, &QAction::triggered, &TForm1::N18Click);
  on(N19, &QAction::triggered, &TForm1::N19Click);
  on(N20, &QAction::triggered, &TForm1::N20Click);
  on(N21, &QAction::triggered, &TForm1::N21Click);
  on(N22, &QAction::triggered, &TForm1::N22Click);

  ComboBox1->setFocus();
  ui::Guarded([this] { FormCreate(); });
}

void TForm1::FormCreate() {
  StatusBar1->AddPanel();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  StatusBar1->SetPanelText(0, QString::fromUtf8("当前时间：") + ui::Decode(ui::DateTimeToStr(local), page_));
  StatusBar1->SetPanelText(1, kStatusContact);

  Edit1->setText(QString::number(ComboBox2->count()));
  Edit2->setText(QString::number(ComboBox1->count()));
  Edit3->setText(QString::number(ComboBox2->count() * ComboBox1->count()));

  memo1_lines_.Clear();
  Memo1->ShowLines(memo1_lines_, page_);
  Memo3->clear();

  memo2_lines_.SetText(LoadMatrixData(kMatrixDataFileName, page_));
  Memo2->ShowLines(memo2_lines_, page_);

  const std::string count = ComputeActualMatrixCount(memo2_lines_.Count(), ui::Encode(Edit3->text(), page_),
                                                     LocaleDecimalSeparator());
  Edit5->setText(ui::Decode(count, page_));
}

void TForm1::Button1Click() {
  try {
    BuildCombinationList(Entries(*ComboBox1, page_), Entries(*ComboBox2, page_), memo1_lines_);
  } catch (...) {
    Memo1->ShowLines(memo1_lines_, page_);
    throw;
  }
  Memo1->ShowLines(memo1_lines_, page_);
}

void TForm1::Button2Click() { SaveCombinationList(memo1_lines_.Text(), kCombinationFileName); }

void TForm1::Button3Click() {
  const std::string key = ui::Encode(Edit4->text(), page_);
  ui::ProgressBarSink progress(*ProgressBar1);
  ui::MemoView::Appender results(*Memo3, page_);
  QueryMatrices(key, memo2_lines_, QueryLabel(page_), results, &progress);
}

// Only the selected entries make the key, never the typed text.
void TForm1::ComboBox3Change() {
  const std::string key = MakeQueryKey(ui::Encode(ComboBox4->SelectedItem(), page_),
                                       ui::Encode(ComboBox3->SelectedItem(), page_));
  Edit4->setText(ui::Decode(key, page_));
}

void TForm1::N5Click() { close(); }

void TForm1::N17Click() { ui::ShowMessage(Joined(kReferenceBooks)); }
void TForm1::N20Click() { ui::ShowMessage(Joined(kReferences)); }
void TForm1::N18Click() { ui::ShowMessage(Joined(kDataFileInstructions)); }
void TForm1::N19Click() { ui::ShowMessage(Joined(kUsageHelp)); }
void TForm1::N21Click() { ui::ShowMessage(Joined(kNotation)); }
void TForm1::N13Click() { ui::ShowMessage(Joined(kVersionNotes)); }
void TForm1::N16Click() { ui::ShowMessage(Joined(kRightsNotice)); }
void TForm1::N22Click() { ui::ShowMessage(Joined(kPurposeNotes)); }
void TForm1::N15Click() { ui::ShowMessage(kAuthorContact); }
