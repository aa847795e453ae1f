<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kestrune</title>
<style>body{margin:0;overflow:hidden;font-family:sans-serif;background:linear-gradient(90deg,#1d4f91,#3f86d6);color:#fff;height:100px;display:flex;align-items:center}
.logo{font-size:28px;font-weight:bold;margin:0 24px 0 28px}.nav{display:flex;gap:22px;font-size:14px}.nav span{opacity:.9}
.user{margin-left:auto;margin-right:28px;font-size:12px;opacity:.85}</style></head>
<body><div class="logo">Kestrune</div>
<div class="nav"><span>首页</span><span>模板中心</span><span>使用教程</span><span>常见问题</span></div>
<div class="user" id="user">演示页：软件主界面顶部</div>
<script>var q=new URLSearchParams(location.search);if(q.get('k3'))document.getElementById('user').textContent='版本 '+q.get('k3');</script>
</body></html>
