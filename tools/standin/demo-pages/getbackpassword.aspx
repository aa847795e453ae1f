<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>找回密码</title>
<style>body{margin:0;font-family:sans-serif;background:#f4f7fb;color:#223}
div{max-width:520px;margin:40px auto;padding:24px;background:#fff;border:1px solid #c8d6ea}
h1{font-size:20px;margin:0 0 12px}p{font-size:13px;line-height:1.7;margin:0 0 8px}</style></head>
<body><div><h1>找回密码</h1>
<p>这是本机演示服务器的找回密码页面，这里不会发送任何邮件。</p>
<p>演示账号：demo，密码：123456。</p></div></body></html>
