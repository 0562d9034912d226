#!/usr/bin/env python3
"""Writes the designer forms of the three output pages (subwooferout.ui, rearoutform.ui,
centreout.ui). They share one layout and one look, so they are generated rather than
kept by hand; regenerate after changing this script."""
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parent.parent

PAGE_STYLE = """QLineEdit{background-color: rgb(64, 64, 64);border: 1px solid rgb(117,189,255);border-radius: 3px;color: rgb(175, 175, 175);}
QLineEdit:hover, QLineEdit:focus{border: 1px solid #5096FF;color: rgb(230, 230, 230);}
QLineEdit:disabled{color: rgb(155, 155, 155);border: 1px solid rgb(255,140,0);}
QSlider::groove:horizontal{height: 13px;border: 1px solid #75bdff;background: #cbcbcb;border-radius: 6px;}
QSlider::sub-page:horizontal{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5DCCFF, stop:1 #1874CD);border: 1px solid #75bdff;border-radius: 6px;}
QSlider::add-page:horizontal{background: #cbcbcb;border: 1px solid #75bdff;border-radius: 6px;}
QSlider::handle:horizontal{background: #459BED;width: 19px;height: 19px;margin: -4px 0;border-radius: 9px;}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus{background: #2878f9;}"""

FRAMED = "#widget_mode{\nborder-radius:3px;\nborder: 1px solid #646464;\n}"
UNFRAMED = "#widget_mode{\nborder-radius:0px;\nborder: 0px solid #646464;\n}"


def font(points=None):
    size = f"<pointsize>{points}</pointsize>" if points else ""
    return f"<property name=\"font\"><font><family>微软雅黑</family>{size}</font></property>"


def label(name, text, points=10):
    return f"""<widget class="QLabel" name="{name}">
 {font(points)}
 <property name="styleSheet"><string>color:#D0D0D0;</string></property>
 <property name="text"><string>{escape(text)}</string></property>
 <property name="alignment"><set>Qt::AlignCenter</set></property>
</widget>"""


def slider(name, maximum):
    return f"""<widget class="HSlider" name="{name}">
 <property name="maximum"><number>{maximum}</number></property>
 <property name="pageStep"><number>1</number></property>
 <property name="orientation"><enum>Qt::Horizontal</enum></property>
</widget>"""


def edit(name, text):
    return f"""<widget class="MyLineEdit" name="{name}">
 {font()}
 <property name="text"><string>{escape(text)}</string></property>
 <property name="alignment"><set>Qt::AlignCenter</set></property>
</widget>"""


SWITCH = """<widget class="SwitchButton" name="widget_ONOFF">
 <property name="minimumSize"><size><width>70</width><height>28</height></size></property>
 <property name="maximumSize"><size><width>70</width><height>28</height></size></property>
</widget>"""


def item(widget, row, column, extra=""):
    return f'<item row="{row}" column="{column}"{extra}>{widget}</item>'


def form(cls, rows, switch_row, mode_style, mode_caption, switch_caption=None):
    """rows: (caption name, caption text, caption points, slider, maximum, edit, edit text)."""
    cells = []
    for r, (cap, cap_text, points, sl, maximum, ed, ed_text) in enumerate(rows):
        cells += [item(label(cap, cap_text, points), r, 0), item(slider(sl, maximum), r, 1),
                  item(edit(ed, ed_text), r, 2)]
    mode_items = [f"<item>{label('label', mode_caption)}</item>"]
    if switch_row is None:
        mode_items.append(f"<item>{SWITCH}</item>")
    else:
        cap, text = switch_caption
        cells += [item(label(cap, text), switch_row, 0),
                  item(SWITCH, switch_row, 1)]
        cells.append(item('<spacer name="verticalSpacer"><property name="orientation"><enum>Qt::Vertical</enum></property></spacer>',
                          switch_row + 1, 0))
    stretch = ",".join(["1"] * (len(rows) + (0 if switch_row is None else 2)))
    tab_stops = "".join(f"<tabstop>{r[3]}</tabstop>" for r in rows) + "".join(f"<tabstop>{r[5]}</tabstop>" for r in rows)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>{cls}</class>
 <widget class="QWidget" name="{cls}">
  <property name="geometry"><rect><x>0</x><y>0</y><width>1000</width><height>180</height></rect></property>
  <property name="windowTitle"><string>Form</string></property>
  <property name="styleSheet"><string>{escape(PAGE_STYLE)}</string></property>
  <layout class="QHBoxLayout" name="horizontalLayout" stretch="3,1">
   <item>
    <layout class="QGridLayout" name="gridLayout" columnstretch="4,7,2" rowstretch="{stretch}">
     {''.join(cells)}
    </layout>
   </item>
   <item>
    <widget class="QWidget" name="widget_mode">
     <property name="styleSheet"><string>{escape(mode_style)}</string></property>
     <layout class="QHBoxLayout" name="horizontalLayout_mode">
      {''.join(mode_items)}
     </layout>
    </widget>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget><class>HSlider</class><extends>QSlider</extends><header>hslider.h</header></customwidget>
  <customwidget><class>MyLineEdit</class><extends>QLineEdit</extends><header>mylineedit.h</header></customwidget>
  <customwidget><class>SwitchButton</class><extends>QWidget</extends><header>switchbutton.h</header></customwidget>
 </customwidgets>
 <tabstops>{tab_stops}</tabstops>
 <resources/>
 <connections/>
</ui>
"""


def main():
    forms = {
        "subwooferout.ui": form("SubwooferOut", [
            ("label_2", "超低低切：", 10, "horizontalSlider_1", 255, "lineEdit_1", "20Hz"),
            ("label_3", "超低高切：", 10, "horizontalSlider_2", 255, "lineEdit_2", "20Hz"),
            ("label_4", "SUB VOL: ", 10, "horizontalSlider_3", 80, "lineEdit_3", "-∞dB"),
            ("label_5", "SUB MIC ON VOL", 9, "horizontalSlider_4", 80, "lineEdit_4", "-∞dB"),
        ], None, FRAMED, "SUB Invert"),
        "rearoutform.ui": form("RearOutForm", [
            ("label_2", "C Music Vol:", 10, "horizontalSlider_1", 80, "lineEdit_1", "-∞dB"),
            ("label_3", "C MIC Vol:", 10, "horizontalSlider_2", 80, "lineEdit_2", "0"),
        ], 2, UNFRAMED, "", ("label_6", "EFF IN C:")),
        "centreout.ui": form("CentreOut", [
            ("label_2", "C Music Vol:", 10, "horizontalSlider_1", 80, "lineEdit_1", "0"),
            ("label_3", "C MIC Vol:", 10, "horizontalSlider_2", 80, "lineEdit_2", "0"),
        ], 2, UNFRAMED, "", ("label_6", "EFF IN C:")),
    }
    for name, text in forms.items():
        (ROOT / name).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
