<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kestrune</title>
<style>body{margin:0;overflow:hidden;font-family:sans-serif;background:#f4f7fb;color:#334;font-size:13px}
.cols{display:flex;gap:16px;padding:12px 20px}.box{flex:1;background:#fff;border:1px solid #d6e0ee;border-radius:6px;padding:8px 12px;height:104px}
h3{margin:0 0 6px;font-size:14px;color:#1d4f91}ul{margin:0;padding-left:18px;line-height:20px}</style></head>
<body><div class="cols">
<div class="box"><h3>最新公告</h3><ul><li>新版模板已上线，欢迎试用。</li><li>图片空间扩容活动进行中。</li></ul></div>
<div class="box"><h3>装修技巧</h3><ul><li>先导入店铺数据，再选择模板。</li><li>复制代码后粘贴到自定义区域。</li></ul></div>
<div class="box"><h3>联系我们</h3><ul><li>演示页：软件主界面底部</li></ul></div>
</div></body></html>
