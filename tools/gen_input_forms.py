#!/usr/bin/python3
"""Writes the designer forms of the microphone, music and effect pages and of the
two effect mode panels (microphone.ui, music.ui, effect.ui, mode_effect1.ui,
mode_effect2.ui in the project root). Run from anywhere; regenerate, don't hand-edit."""

import os
from xml.sax.saxutils import escape

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

FONT = "微软雅黑"
CAPTION_STYLE = "color:#D0D0D0;"
EDIT_STYLE = (
    "QLineEdit{background-color: rgb(64, 64, 64);border:1px solid rgb(117,189,255);"
    "border-radius:3px;color: rgb(175, 175, 175);}\n"
    "QLineEdit:hover,QLineEdit:focus{border:1px solid #5096FF;color: rgb(230, 230, 230);}")
EDIT_DISABLED_STYLE = "\nQLineEdit:disabled{color: rgb(155, 155, 155);border:1px solid rgb(255,140,0);}"
SLIDER_STYLE = (
    "QSlider::groove:horizontal{height:13px;border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}\n"
    "QSlider::sub-page:horizontal{border:1px solid #75bdff;border-radius:6px;"
    "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);}\n"
    "QSlider::add-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}\n"
    "QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;background:#459BED;}\n"
    "QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{background:#2878f9;}")
# The store's blue style, but pressed in a lighter blue; the first refresh replaces it.
BUTTON_STYLE = (
    "QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, "
    "stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}\n"
    "QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, "
    "stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}\n"
    "QPushButton:pressed{background-color: rgb(0,191,255);border: 1px solid #0097FB;border-radius:3px;color:#141414;}")
SCROLL_STYLE = (
    "QScrollBar:vertical{width:13px;background:transparent;margin:0px;}\n"
    "QScrollBar::handle:vertical{background:rgba(255,255,255,80);border-radius:6px;min-height:20px;}\n"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}\n"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")

CUSTOM = {
    "HSlider": ("QSlider", "hslider.h"),
    "MyLineEdit": ("QLineEdit", "mylineedit.h"),
    "SwitchButton": ("QWidget", "switchbutton.h"),
}


def prop(name, value):
    return f'<property name="{name}">{value}</property>'


def string(text):
    return f"<string>{escape(text)}</string>"


def font(points=None):
    size = f"<pointsize>{points}</pointsize>" if points else ""
    return f"<font><family>{FONT}</family>{size}</font>"


def widget(cls, name, *props, body=""):
    return f'<widget class="{cls}" name="{name}">{"".join(props)}{body}</widget>'


def layout(cls, name, items, extra="", **stretch):
    attributes = "".join(f' {key}="{value}"' for key, value in stretch.items())
    return f'<layout class="{cls}" name="{name}"{attributes}>{extra}{"".join(items)}</layout>'


def item(content, row=None, column=None, rowspan=1, colspan=1):
    if row is None:
        return f"<item>{content}</item>"
    span = (f' rowspan="{rowspan}"' if rowspan > 1 else "") + (f' colspan="{colspan}"' if colspan > 1 else "")
    return f'<item row="{row}" column="{column}"{span}>{content}</item>'


def caption(name, text, points=10, centred=True):
    align = prop("alignment", "<set>Qt::AlignCenter</set>") if centred else ""
    return widget("QLabel", name, prop("font", font(points)), prop("styleSheet", string(CAPTION_STYLE)),
                  prop("text", string(text)), align)


def slider(name, maximum, single_step=None):
    step = prop("singleStep", f"<number>{single_step}</number>") if single_step else ""
    return widget("HSlider", name, prop("minimumSize", "<size><width>0</width><height>22</height></size>"),
                  prop("styleSheet", string(SLIDER_STYLE)), prop("maximum", f"<number>{maximum}</number>"),
                  step, prop("pageStep", "<number>1</number>"),
                  prop("orientation", "<enum>Qt::Horizontal</enum>"))


def edit(name, text, points=None, style=EDIT_STYLE):
    return widget("MyLineEdit", name, prop("minimumSize", "<size><width>70</width><height>24</height></size>"),
                  prop("maximumSize", "<size><width>90</width><height>16777215</height></size>"),
                  prop("font", font(points)) if points else "", prop("styleSheet", string(style)),
                  prop("text", string(text)), prop("alignment", "<set>Qt::AlignCenter</set>"))


def button(name, text, points=None):
    return widget("QPushButton", name, prop("minimumSize", "<size><width>0</width><height>26</height></size>"),
                  prop("font", font(points)), prop("styleSheet", string(BUTTON_STYLE)), prop("text", string(text)))


def row_layout(name, widgets, stretch=None):
    return layout("QHBoxLayout", name, [item(w) for w in widgets], **({"stretch": stretch} if stretch else {}))


def form(cls, width, height, body, tabstops, style=""):
    used = sorted(c for c in CUSTOM if f'class="{c}"' in body)
    custom = "".join(
        f"<customwidget><class>{c}</class><extends>{CUSTOM[c][0]}</extends><header>{CUSTOM[c][1]}</header>"
        + ("<container>1</container>" if c == "SwitchButton" else "") + "</customwidget>" for c in used)
    tabs = "".join(f"<tabstop>{t}</tabstop>" for t in tabstops)
    sheet = prop("styleSheet", string(style)) if style else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n'
            "<!-- Generated by tools/gen_input_forms.py: edit the script, not this file. -->\n"
            f"<class>{cls}</class>"
            + widget("QWidget", cls,
                     prop("geometry", f"<rect><x>0</x><y>0</y><width>{width}</width><height>{height}</height></rect>"),
                     prop("windowTitle", string("Form")), sheet, body=body)
            + f"<customwidgets>{custom}</customwidgets><tabstops>{tabs}</tabstops><resources/><connections/></ui>\n")


def write(name, text):
    with open(os.path.join(ROOT, name), "w", encoding="utf-8") as out:
        out.write(text)


def microphone():
    mic_edit_style = EDIT_STYLE + EDIT_DISABLED_STYLE
    feedback = row_layout("horizontalLayout", [button(f"pushButton_input_{i + 1}", t)
                                               for i, t in enumerate(["OFF", "1", "2", "3"])])
    grid = layout("QGridLayout", "gridLayout", [
        item(caption("label_2", "MIC H_Curve:"), 0, 0),
        item(slider("horizontalSlider_1", 3), 0, 1),
        item(edit("lineEdit_1", "0dB", style=mic_edit_style), 0, 2),
        item(caption("label_3", "话筒低切："), 1, 0),
        item(slider("horizontalSlider_2", 155), 1, 1),
        item(edit("lineEdit_2", "20Hz", style=mic_edit_style), 1, 2),
        item(caption("label_4", "话筒反馈："), 2, 0),
        item(feedback, 2, 1, colspan=2),
        item(widget("QWidget", "widget"), 3, 0, colspan=3),
    ], columnstretch="1,4,1", rowstretch="1,1,1,2")
    write("microphone.ui", form("Microphone", 880, 190, grid,
                                ["horizontalSlider_1", "horizontalSlider_2", "lineEdit_1", "lineEdit_2"]
                                + [f"pushButton_input_{i}" for i in range(1, 5)]))


def music():
    inputs = {1: "DVD", 2: "VOD", 3: "BLU", 4: "MP3", 5: "HDMI1", 6: "HDMI2", 7: "HDMI3", 8: "OPT", 9: "ARC"}
    first, second = [2, 1, 8, 3], [5, 6, 7, 9, 4]
    input_grid = layout("QGridLayout", "gridLayout_input",
                        [item(button(f"pushButton_input_{n}", inputs[n]), 0, c) for c, n in enumerate(first)]
                        + [item(button(f"pushButton_input_{n}", inputs[n]), 1, c) for c, n in enumerate(second)])
    keys = row_layout("horizontalLayout_key", [
        button("pushButton_Failing_Tone", "b1"), button("pushButton_Normal_Tone", "♮", 15),
        button("pushButton_Raising_Tone", "#1")])
    exciter = row_layout("horizontalLayout_exciter", [
        widget("SwitchButton", "widget_ONOFF",
               prop("minimumSize", "<size><width>80</width><height>28</height></size>"),
               prop("maximumSize", "<size><width>80</width><height>28</height></size>")),
        widget("QWidget", "widget_spacer")], "0,1")
    left = layout("QGridLayout", "gridLayout", [
        item(caption("label_2", "Music Out Limit:"), 0, 0),
        item(row_layout("horizontalLayout_limit", [slider("horizontalSlider", 6), edit("lineEdit", "OFF")]), 0, 1),
        item(caption("label_3", "音乐变调："), 1, 0),
        item(keys, 1, 1),
        item(caption("label_4", "音乐输入："), 2, 0),
        item(input_grid, 2, 1),
        item(caption("label_5", "EXCITER:  "), 3, 0),
        item(exciter, 3, 1),
    ], columnstretch="1,4", rowstretch="1,1,2,1")
    body = layout("QHBoxLayout", "horizontalLayout", [
        item(left),
        item(widget("QWidget", "widget_mode",
                    prop("styleSheet", string("#widget_mode{\nborder-radius:3px;\nborder: 1px solid #646464;\n}")))),
    ], stretch="3,2")
    write("music.ui", form("Music", 880, 190, body,
                           ["horizontalSlider", "lineEdit", "pushButton_Failing_Tone", "pushButton_Normal_Tone",
                            "pushButton_Raising_Tone"] + [f"pushButton_input_{i}" for i in range(1, 10)]))


def effect():
    rows = [("混响低切：", 472, "20Hz"), ("混响高切：", 1400, "4KHz"),
            ("回声低切：", 472, "20Hz"), ("回声高切：", 1400, "4KHz")]
    cells = []
    for i, (text, maximum, value) in enumerate(rows):
        cells += [item(caption(f"label_{i + 2}", text), i, 0),
                  item(slider(f"horizontalSlider_{i + 1}", maximum, 1 if maximum == 472 else None), i, 1),
                  item(edit(f"lineEdit_{i + 1}", value, 9), i, 2)]
    left = layout("QGridLayout", "gridLayout", cells, columnstretch="1,4,1")
    mode_row = row_layout("horizontalLayout_mode", [
        caption("label", "效果模式："), button("pushButton_Echo_Echo", "Echo + Echo"),
        button("pushButton_Echo_Rev", "Echo + Rev")], "1,2,2")
    mode = widget("QWidget", "widget_mode",
                  prop("styleSheet", string("#widget_mode{\nborder-radius:3px;\nborder: 1px solid #646464;\n}")),
                  body=layout("QVBoxLayout", "verticalLayout", [
                      item(mode_row),
                      item(widget("QWidget", "widget",
                                  prop("minimumSize", "<size><width>510</width><height>120</height></size>")))],
                      stretch="0,1"))
    body = layout("QHBoxLayout", "horizontalLayout", [item(left), item(mode)], stretch="2,3")
    write("effect.ui", form("Effect", 880, 190, body,
                            [f"horizontalSlider_{i}" for i in range(1, 5)] + [f"lineEdit_{i}" for i in range(1, 5)]
                            + ["pushButton_Echo_Echo", "pushButton_Echo_Rev"]))


def panel(cls, parameters):
    half = (len(parameters) + 1) // 2
    cells = []
    for i, (text, maximum) in enumerate(parameters):
        head = row_layout(f"horizontalLayout_{i + 1}", [
            caption(f"label_{111 + i}", text, 9, centred=False),
            widget("QLabel", f"label_{i + 1}", prop("font", font(9)), prop("styleSheet", string(CAPTION_STYLE)),
                   prop("text", string("0")),
                   prop("alignment", "<set>Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter</set>"))])
        cell = layout("QVBoxLayout", f"verticalLayout_{i + 1}", [item(head), item(slider(f"horizontalSlider_{i + 1}", maximum))])
        cells.append(item(cell, i % half, i // half))
    contents = widget("QWidget", "scrollAreaWidgetContents",
                      prop("styleSheet", string("#scrollAreaWidgetContents\n{\n\tbackground-color: rgb(70,70,70);\n}")),
                      body=layout("QGridLayout", "gridLayout", cells))
    scroll = widget("QScrollArea", "scrollArea", prop("styleSheet", string(SCROLL_STYLE)),
                    prop("frameShape", "<enum>QFrame::NoFrame</enum>"),
                    prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOn</enum>"),
                    prop("widgetResizable", "<bool>true</bool>"), body=contents)
    body = layout("QGridLayout", "gridLayout_2", [item(scroll, 0, 0)],
                  "".join(prop(m, "<number>0</number>") for m in
                          ("leftMargin", "topMargin", "rightMargin", "bottomMargin")))
    write(f"{cls}.ui", form(cls, 510, 164, body,
                            [f"horizontalSlider_{i + 1}" for i in range(len(parameters))] + ["scrollArea"]))


microphone()
music()
effect()
panel("mode_effect1", [("Echo-A Rep", 15), ("Echo-A Dly", 15), ("Echo-A Vol", 80), ("Echo-B Vol", 80),
                       ("Echo-B H_Cut", 100), ("Echo-B L/R", 127), ("Echo-B Rep", 100), ("Echo-B Dly", 127)])
panel("mode_effect2", [("Echo Rep", 15), ("Echo Dly", 15), ("Echo Vol", 80), ("REV Vol", 80), ("REV 1 Time", 60),
                       ("REV 2 Time", 60), ("REV 3 Time", 60), ("REV Dly", 40), ("REV H_Cut1", 100),
                       ("REV H_Cut2", 100)])
