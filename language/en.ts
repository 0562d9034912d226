<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CentreOut</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QLineEdit{background-color: rgb(64, 64, 64);border: 1px solid rgb(117,189,255);border-radius: 3px;color: rgb(175, 175, 175);}
QLineEdit:hover, QLineEdit:focus{border: 1px solid #5096FF;color: rgb(230, 230, 230);}
QLineEdit:disabled{color: rgb(155, 155, 155);border: 1px solid rgb(255,140,0);}
QSlider::groove:horizontal{height: 13px;border: 1px solid #75bdff;background: #cbcbcb;border-radius: 6px;}
QSlider::sub-page:horizontal{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5DCCFF, stop:1 #1874CD);border: 1px solid #75bdff;border-radius: 6px;}
QSlider::add-page:horizontal{background: #cbcbcb;border: 1px solid #75bdff;border-radius: 6px;}
QSlider::handle:horizontal{background: #459BED;width: 19px;height: 19px;margin: -4px 0;border-radius: 9px;}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus{background: #2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#widget_mode{
border-radius:0px;
border: 0px solid #646464;
}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Effect</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>混响低切：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSlider::groove:horizontal{height:13px;border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::sub-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);}
QSlider::add-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;background:#459BED;}
QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{background:#2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QLineEdit{background-color: rgb(64, 64, 64);border:1px solid rgb(117,189,255);border-radius:3px;color: rgb(175, 175, 175);}
QLineEdit:hover,QLineEdit:focus{border:1px solid #5096FF;color: rgb(230, 230, 230);}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>混响高切：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4KHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回声低切：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回声高切：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#widget_mode{
border-radius:3px;
border: 1px solid #646464;
}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>效果模式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}
QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}
QPushButton:pressed{background-color: rgb(0,191,255);border: 1px solid #0097FB;border-radius:3px;color:#141414;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo + Echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo + Rev</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>标号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>频率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q值：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>增益：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: rgb(70,70,70);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不变：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>22</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>28</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>29</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>31</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainControl</name>
    <message>
        <source>请稍后......</source>
        <translation>Please later...</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>设备未连接</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>音乐</source>
        <translation>MUS</translation>
    </message>
    <message>
        <source>话筒</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>EFF</translation>
    </message>
    <message>
        <source>模式加载</source>
        <translation>Download Mode</translation>
    </message>
    <message>
        <source>存储到电脑</source>
        <translation>Save To PC</translation>
    </message>
    <message>
        <source>此功能在联机状态下才可使用！</source>
        <translation>This function is only available online!</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save Data</translation>
    </message>
    <message>
        <source>数据保存中，出现未知错误!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>数据保存完成</source>
        <translation>Data saving completed</translation>
    </message>
    <message>
        <source>数据保存失败，请检查文件位置与权限！</source>
        <translation>Data saving failed! Please check the file location and permissions!</translation>
    </message>
    <message>
        <source>从电脑调用</source>
        <translation>Recall From PC</translation>
    </message>
    <message>
        <source>打开数据</source>
        <translation>Open Data</translation>
    </message>
    <message>
        <source>参数导入完成！</source>
        <translation>Parameter import complete!</translation>
    </message>
    <message>
        <source>数据错误，请核对数据!</source>
        <translation>Data Error!</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solen Files(*.sl)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EQ-复位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EQ-直通</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音乐</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>效果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中置输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超低音输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> 后置 输出</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>we</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Microphone</name>
    <message>
        <source>话筒低切：</source>
        <translation>MIC-HP:</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>MIC-FBS:</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIC H_Curve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSlider::groove:horizontal{height:13px;border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::sub-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);}
QSlider::add-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;background:#459BED;}
QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{background:#2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QLineEdit{background-color: rgb(64, 64, 64);border:1px solid rgb(117,189,255);border-radius:3px;color: rgb(175, 175, 175);}
QLineEdit:hover,QLineEdit:focus{border:1px solid #5096FF;color: rgb(230, 230, 230);}
QLineEdit:disabled{color: rgb(155, 155, 155);border:1px solid rgb(255,140,0);}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}
QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}
QPushButton:pressed{background-color: rgb(0,191,255);border: 1px solid #0097FB;border-radius:3px;color:#141414;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MicrophoneEQDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music Out Limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSlider::groove:horizontal{height:13px;border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::sub-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);}
QSlider::add-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;background:#459BED;}
QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{background:#2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QLineEdit{background-color: rgb(64, 64, 64);border:1px solid rgb(117,189,255);border-radius:3px;color: rgb(175, 175, 175);}
QLineEdit:hover,QLineEdit:focus{border:1px solid #5096FF;color: rgb(230, 230, 230);}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QPushButton {border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.5, cy:0.5, angle:180, stop:0.49999 rgb(69,155,237), stop:0.50001 rgb(99,184,255));border-radius:3px;color:#1E1E1E;}
QPushButton:hover{border: 1px solid #0097FB;background-color: qconicalgradient(cx:0.2, cy:0.2, angle:180, stop:0.49999 rgb(69,175,237), stop:0.50001 rgb(99,164,255));border-radius:3px;color:#141414;}
QPushButton:pressed{background-color: rgb(0,191,255);border: 1px solid #0097FB;border-radius:3px;color:#141414;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>b1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>♮</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VOD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OPT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ARC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXCITER:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#widget_mode{
border-radius:3px;
border: 1px solid #646464;
}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MusicEQDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>话筒低切：</source>
        <translation>MIC-HP:</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>MIC-FBX:</translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <translation>Music-KEY:</translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation>Music-Input:</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>BLU</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>OPT</translation>
    </message>
    <message>
        <source>混响低切：</source>
        <translation>REV-HP:</translation>
    </message>
    <message>
        <source>混响高切：</source>
        <translation>REV-LP:</translation>
    </message>
    <message>
        <source>回声低切：</source>
        <translation>Echo-HP:</translation>
    </message>
    <message>
        <source>回声高切：</source>
        <translation>Echo-LP:</translation>
    </message>
    <message>
        <source>效果模式：</source>
        <translation>Eff-Mode: </translation>
    </message>
    <message>
        <source>演唱</source>
        <translation>M1</translation>
    </message>
    <message>
        <source>唱将</source>
        <translation>M2</translation>
    </message>
    <message>
        <source>大厅</source>
        <translation>M3</translation>
    </message>
    <message>
        <source>中厅</source>
        <translation>M4</translation>
    </message>
    <message>
        <source>专业</source>
        <translation>M5</translation>
    </message>
    <message>
        <source>魔音</source>
        <translation>M6</translation>
    </message>
    <message>
        <source>小厅</source>
        <translation>M7</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>M8</translation>
    </message>
    <message>
        <source> 上传数据到电脑</source>
        <translation> Save To PC</translation>
    </message>
    <message>
        <source> 导出数据到设备</source>
        <translation> Recall From PC</translation>
    </message>
    <message>
        <source> 系统设置</source>
        <translation> System Set</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Set</translation>
    </message>
    <message>
        <source>音乐最大音量：</source>
        <translation>Mus Max Vol:</translation>
    </message>
    <message>
        <source>话筒最大音量：</source>
        <translation>Mic Max Vol:</translation>
    </message>
    <message>
        <source>效果最大音量：</source>
        <translation>Eff Max Vol:</translation>
    </message>
    <message>
        <source>音乐开机音量：</source>
        <translation>Mus Min Vol:</translation>
    </message>
    <message>
        <source>话筒开机音量：</source>
        <translation>Mic Min Vol:</translation>
    </message>
    <message>
        <source>效果开机音量：</source>
        <translation>Eff Min Vol:</translation>
    </message>
    <message>
        <source>音量管理</source>
        <translation>Volume Set</translation>
    </message>
    <message>
        <source>静音：</source>
        <translation>Mute:</translation>
    </message>
    <message>
        <source>面板锁：</source>
        <translation>Lock:</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore Factory Setting</translation>
    </message>
    <message>
        <source>恢复出厂设置！</source>
        <translation>Restore Factory Setting!</translation>
    </message>
    <message>
        <source>是否恢复出厂设置？</source>
        <translation>Are you sure to restor you device to its factory settings ?</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>
你确定要退出系统？
</source>
        <translation>
Whether to exit the program!
</translation>
    </message>
    <message>
        <source>音乐</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>麦克风</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>EFF</translation>
    </message>
    <message>
        <source>超低音输出</source>
        <translation>SUB</translation>
    </message>
    <message>
        <source>后置输出</source>
        <translation>SUR</translation>
    </message>
    <message>
        <source>设备没反应了！</source>
        <translation>Device no response!</translation>
    </message>
    <message>
        <source>连接设备失败！</source>
        <translation>Connection failed!</translation>
    </message>
    <message>
        <source>设备未连接</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>USB接口已断开！</source>
        <translation>USB Connection Error!</translation>
    </message>
    <message>
        <source>请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！</source>
        <translation>Please check the device status and whether the USB interface is loose!</translation>
    </message>
    <message>
        <source>请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！</source>
        <translation>Please check the network status and device status!</translation>
    </message>
    <message>
        <source>连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！</source>
        <translation>Connection failed!Please check whether the data connection is good!</translation>
    </message>
    <message>
        <source>连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！</source>
        <translation>Connection failed!Please check whether the network is in good condition!</translation>
    </message>
    <message>
        <source>调用完成！</source>
        <translation>Call complete!</translation>
    </message>
    <message>
        <source>效果模式调用完成！</source>
        <translation>Effect Mode Call complete!</translation>
    </message>
    <message>
        <source>保存完成！</source>
        <translation>Save successfully!</translation>
    </message>
    <message>
        <source> 保存完成！</source>
        <translation>Succeed!</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>连接完成！</source>
        <translation>Connection Complete!</translation>
    </message>
    <message>
        <source>     设备连接完成！</source>
        <translation>     Device connection complete!</translation>
    </message>
    <message>
        <source>设备已断开</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>标号</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>频率：</source>
        <translation>Fre:</translation>
    </message>
    <message>
        <source>Q值：</source>
        <translation>Q:</translation>
    </message>
    <message>
        <source>增益：</source>
        <translation>Gain:</translation>
    </message>
    <message>
        <source>EQ-复位</source>
        <translation>EQ-Reset</translation>
    </message>
    <message>
        <source>EQ-直通</source>
        <translation>EQ-BYPASS</translation>
    </message>
    <message>
        <source>参量</source>
        <translation>PEQ</translation>
    </message>
    <message>
        <source>图示</source>
        <translation>GEQ</translation>
    </message>
    <message>
        <source>超低低切：</source>
        <translation>SUB-HP:</translation>
    </message>
    <message>
        <source>超低高切：</source>
        <translation>SUB-LP:</translation>
    </message>
    <message>
        <source>超低音量：</source>
        <translation>SUB VOL:</translation>
    </message>
    <message>
        <source>话筒超低音量：</source>
        <translation>MIC SUB ON VOL:</translation>
    </message>
    <message>
        <source>错误提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误文本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file called，Does not match the current channel！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调用的数据文件，与当前的通道不符！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第%1段%2</source>
        <translation>Band %1 %2</translation>
    </message>
    <message>
        <source>中置输出</source>
        <translation>CEN</translation>
    </message>
    <message numerus="yes">
        <source>文件中有 %n 个值超出页面的显示范围，已按页面显示的值导入：</source>
        <translation>
            <numerusform>%n value in the file lay outside what the pages show and was imported as they show it:</numerusform>
            <numerusform>%n values in the file lay outside what the pages show and were imported as they show them:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>……另有 %n 个</source>
        <translation>
            <numerusform>… and %n more</numerusform>
            <numerusform>… and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>后置音量</source>
        <translation>SUR-VOL:</translation>
    </message>
    <message>
        <source>%1：%2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message numerus="yes">
        <source>……以及 %n 个没有页面显示的值</source>
        <translation>
            <numerusform>… and %n value no page shows</numerusform>
            <numerusform>… and %n values no page shows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RearOutForm</name>
    <message>
        <source>后置音量</source>
        <translation>SUR-VOL:</translation>
    </message>
    <message>
        <source>后置相位</source>
        <translation>SUR-PHASE:</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QLineEdit{background-color: rgb(64, 64, 64);border: 1px solid rgb(117,189,255);border-radius: 3px;color: rgb(175, 175, 175);}
QLineEdit:hover, QLineEdit:focus{border: 1px solid #5096FF;color: rgb(230, 230, 230);}
QLineEdit:disabled{color: rgb(155, 155, 155);border: 1px solid rgb(255,140,0);}
QSlider::groove:horizontal{height: 13px;border: 1px solid #75bdff;background: #cbcbcb;border-radius: 6px;}
QSlider::sub-page:horizontal{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5DCCFF, stop:1 #1874CD);border: 1px solid #75bdff;border-radius: 6px;}
QSlider::add-page:horizontal{background: #cbcbcb;border: 1px solid #75bdff;border-radius: 6px;}
QSlider::handle:horizontal{background: #459BED;width: 19px;height: 19px;margin: -4px 0;border-radius: 9px;}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus{background: #2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-∞dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#widget_mode{
border-radius:0px;
border: 0px solid #646464;
}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveToDevicesDialog</name>
    <message>
        <source>请输入你要保存的位置 1--8</source>
        <translation>Please enter the location you want to save 1-8</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubwooferOut</name>
    <message>
        <source>超低低切：</source>
        <translation>SUB-HP:</translation>
    </message>
    <message>
        <source>超低高切：</source>
        <translation>SUB-LP:</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QLineEdit{background-color: rgb(64, 64, 64);border: 1px solid rgb(117,189,255);border-radius: 3px;color: rgb(175, 175, 175);}
QLineEdit:hover, QLineEdit:focus{border: 1px solid #5096FF;color: rgb(230, 230, 230);}
QLineEdit:disabled{color: rgb(155, 155, 155);border: 1px solid rgb(255,140,0);}
QSlider::groove:horizontal{height: 13px;border: 1px solid #75bdff;background: #cbcbcb;border-radius: 6px;}
QSlider::sub-page:horizontal{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5DCCFF, stop:1 #1874CD);border: 1px solid #75bdff;border-radius: 6px;}
QSlider::add-page:horizontal{background: #cbcbcb;border: 1px solid #75bdff;border-radius: 6px;}
QSlider::handle:horizontal{background: #459BED;width: 19px;height: 19px;margin: -4px 0;border-radius: 9px;}
QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus{background: #2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUB VOL: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-∞dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#widget_mode{
border-radius:3px;
border: 1px solid #646464;
}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemControl</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音量管理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音乐最大音量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>话筒最大音量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>效果最大音量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音乐开机音量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>话筒开机音量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>效果开机音量：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>面板锁：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  静音：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestForm</name>
    <message>
        <source>音乐输入：</source>
        <translation>MUS-Input:</translation>
    </message>
    <message>
        <source>音乐模式：</source>
        <translation>MUS-Mode:</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BGM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music8</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mel-vox V3.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mel_vox_CH_V3.4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mel_vox_CH_VH3.4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mode_effect1</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QScrollBar:vertical{width:13px;background:transparent;margin:0px;}
QScrollBar::handle:vertical{background:rgba(255,255,255,80);border-radius:6px;min-height:20px;}
QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}
QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#scrollAreaWidgetContents
{
	background-color: rgb(70,70,70);
}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-A Rep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSlider::groove:horizontal{height:13px;border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::sub-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);}
QSlider::add-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;background:#459BED;}
QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{background:#2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mode_effect2</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QScrollBar:vertical{width:13px;background:transparent;margin:0px;}
QScrollBar::handle:vertical{background:rgba(255,255,255,80);border-radius:6px;min-height:20px;}
QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}
QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#scrollAreaWidgetContents
{
	background-color: rgb(70,70,70);
}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#D0D0D0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo Rep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QSlider::groove:horizontal{height:13px;border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::sub-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #5DCCFF,stop:1 #1874CD);}
QSlider::add-page:horizontal{border:1px solid #75bdff;border-radius:6px;background:#cbcbcb;}
QSlider::handle:horizontal{width:19px;margin:-3px 0;border-radius:9px;background:#459BED;}
QSlider::handle:horizontal:hover,QSlider::handle:horizontal:focus{background:#2878f9;}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
